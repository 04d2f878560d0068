// Holds a grid's row mutex for a mutator while the grid is in lock mode.
#pragma once

#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

class GridRowLock {
public:
    explicit GridRowLock(rg_KorvelChaoLieKuang& grid)
        : m_Mutex(grid.LockMode == 1 ? &grid.RowMutex : nullptr)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~GridRowLock()
    {
        if (m_Mutex)
            m_Mutex->Unlock();
    }
    GridRowLock(const GridRowLock&) = delete;
    GridRowLock& operator=(const GridRowLock&) = delete;

private:
    rg_tessur_base::rg_HuChiSuoLei* m_Mutex;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
