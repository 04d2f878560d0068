// The grid's paint and relayout requests: which are dropped, how they are queued and merged, and
// the drain loops that carry them out one by one.
#include <mutex>

#include "base/message_pump.h"
#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

void rg_KorvelChaoLieKuang::Paint(int64_t row, int32_t column, int updateScrollBars, int selectionOnly,
                                  int singleRow, int direct)
{
    if (RedrawEnabled == 0 || Shown == 0 || !BodyBoard.HasWindow())
        return;
    const int64_t columns = VisibleColumns.GetCount();
    if (column != -1 && columns > 0 &&
        (column < VisibleColumns.Get(0) || column > VisibleColumns.Get(columns - 1)))
        return;
    const bool rowShown = row >= TopRow && row < static_cast<int64_t>(TopRow) + VisibleRowCount;
    if (row != -1 && !rowShown) {
        if (updateScrollBars == 0)
            return;
        if (direct) {
            UpdateScrollBars();
            return;
        }
    }
    if (direct) {
        DrawRows(row, column, updateScrollBars, selectionOnly, singleRow);
        return;
    }
    const AliveFlag alive = m_Alive.Share();
    ProcessPendingMessagesHoldingInput();
    if (!alive->load())
        return;
    PaintQueue.push_back(PaintRequest{static_cast<int32_t>(row), column, updateScrollBars, selectionOnly, singleRow});
    if (PaintBusy == 0)
        DrainPaintQueue();
}

void rg_KorvelChaoLieKuang::DrainPaintQueue()
{
    // A copy that shares the critical section, so that it can still be released when a handler
    // of the drawing destroys the grid.
    rg_tessur_base::rg_HuChiSuoLei lock = PaintMutex;
    const AliveFlag alive = m_Alive.Share();
    for (;;) {
        PaintRequest first;
        {
            std::lock_guard guard(lock);
            // A drain further up the stack carries out what was queued meanwhile.
            if (PaintBusy != 0 || PaintQueue.empty())
                return;
            PaintBusy = 1;
            first = PaintQueue.front();
            // Full paints asked for again while the first waited are the same picture.
            if (PaintQueue.size() >= 2 && first.column == -1 && first.selectionOnly == 0 && first.singleRow == 0) {
                for (size_t i = PaintQueue.size() - 1; i >= 1; --i) {
                    const PaintRequest& later = PaintQueue[i];
                    if (later.row == first.row && later.column == first.column &&
                        later.updateScrollBars == first.updateScrollBars &&
                        later.selectionOnly == first.selectionOnly)
                        PaintQueue.erase(PaintQueue.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        // Painted outside the lock: the busy mark keeps drains from overlapping, and the scroll
        // bars the paint updates take their own lock, under which they may ask the grid to paint.
        Paint(first.row, first.column, first.updateScrollBars, first.selectionOnly, first.singleRow, 1);
        if (!alive->load())
            return;
        std::lock_guard guard(lock);
        PaintQueue.erase(PaintQueue.begin());
        PaintBusy = 0;
    }
}

void rg_KorvelChaoLieKuang::Relayout(int noRepaint, int direct)
{
    if (RedrawEnabled == 0 || Shown == 0 || !HeaderPanel.HasWindow())
        return;
    if (direct) {
        LayOutHeader(noRepaint);
        return;
    }
    const AliveFlag alive = m_Alive.Share();
    ProcessPendingMessagesHoldingInput();
    if (!alive->load())
        return;
    RelayoutQueue.push_back(noRepaint);
    if (RelayoutBusy == 0)
        DrainRelayoutQueue();
}

void rg_KorvelChaoLieKuang::DrainRelayoutQueue()
{
    rg_tessur_base::rg_HuChiSuoLei lock = RelayoutMutex;
    const AliveFlag alive = m_Alive.Share();
    for (;;) {
        int32_t first = 0;
        {
            std::lock_guard guard(lock);
            if (RelayoutBusy != 0 || RelayoutQueue.empty())
                return;
            RelayoutBusy = 1;
            first = RelayoutQueue.front();
            for (size_t i = RelayoutQueue.size() - 1; i >= 1; --i) {
                if (RelayoutQueue[i] == first)
                    RelayoutQueue.erase(RelayoutQueue.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        Relayout(first, 1);  // outside the lock, as the paints are
        if (!alive->load())
            return;
        std::lock_guard guard(lock);
        RelayoutQueue.erase(RelayoutQueue.begin());
        RelayoutBusy = 0;
    }
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
