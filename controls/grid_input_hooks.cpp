// The grid's input handlers as the window wires them: the panels' mouse and key events, the
// timers and the edit box. Only the wheel acts so far; selection, hover tracking, column resizing
// and in-place editing come in their own files and replace these bodies.
#include <mutex>

#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

int32_t rg_KorvelChaoLieKuang::OnMouseMove(CTesObject*, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnMouseDown(CTesObject*, int32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnRightButtonDown(CTesObject*, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnLeftButtonUp(CTesObject*, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnBodyDoubleClick(CTesObject*, int32_t, int32_t, int32_t)
{
    return 0;
}

// The wheel moves the vertical bar; its position-changed event scrolls the rows.
int32_t rg_KorvelChaoLieKuang::OnMouseWheel(CTesObject*, int32_t steps, int32_t)
{
    {
        std::lock_guard guard(VerticalBar.PositionLock);
        VerticalBar.Position -= steps;
    }
    VerticalBar.Refresh(0, 0, 0);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnKeyDown(CTesObject*, int32_t key, int32_t keys)
{
    KeyPressed.Fire(this, 0, key, keys);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnTimer(CTesObject*)
{
    return 0;
}

int32_t rg_KorvelChaoLieKuang::EndEdit(CTesObject*)
{
    return 0;
}

void rg_KorvelChaoLieKuang::TrackHoverCell(int32_t, int32_t, int32_t) {}

int32_t rg_KorvelChaoLieKuang::BeginEdit(int32_t, int32_t, int32_t)
{
    return 0;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
