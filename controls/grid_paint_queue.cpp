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
    ProcessPendingMessages();
    PaintQueue.push_back(PaintRequest{static_cast<int32_t>(row), column, updateScrollBars, selectionOnly, singleRow});
    if (PaintBusy == 0)
        DrainPaintQueue();
}

void rg_KorvelChaoLieKuang::DrainPaintQueue()
{
    for (;;) {
        std::lock_guard guard(PaintMutex);
        // A drain further up the stack carries out what was queued meanwhile.
        if (PaintBusy != 0 || PaintQueue.empty())
            return;
        PaintBusy = 1;
        const PaintRequest first = PaintQueue.front();
        // Full paints asked for again while the first waited are the same picture.
        if (PaintQueue.size() >= 2 && first.column == -1 && first.selectionOnly == 0 && first.singleRow == 0) {
            for (size_t i = PaintQueue.size() - 1; i >= 1; --i) {
                const PaintRequest& later = PaintQueue[i];
                if (later.row == first.row && later.column == first.column &&
                    later.updateScrollBars == first.updateScrollBars && later.selectionOnly == first.selectionOnly)
                    PaintQueue.erase(PaintQueue.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        Paint(first.row, first.column, first.updateScrollBars, first.selectionOnly, first.singleRow, 1);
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
    ProcessPendingMessages();
    RelayoutQueue.push_back(noRepaint);
    if (RelayoutBusy == 0)
        DrainRelayoutQueue();
}

void rg_KorvelChaoLieKuang::DrainRelayoutQueue()
{
    for (;;) {
        std::lock_guard guard(RelayoutMutex);
        if (RelayoutBusy != 0 || RelayoutQueue.empty())
            return;
        RelayoutBusy = 1;
        const int32_t first = RelayoutQueue.front();
        for (size_t i = RelayoutQueue.size() - 1; i >= 1; --i) {
            if (RelayoutQueue[i] == first)
                RelayoutQueue.erase(RelayoutQueue.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Relayout(first, 1);
        RelayoutQueue.erase(RelayoutQueue.begin());
        RelayoutBusy = 0;
    }
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
