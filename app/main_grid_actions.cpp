// The main grid's header-click sort and double-click URL opening.
#include "app/main_grid_actions.h"

#include <array>

#include "app/main_window.h"
#include "app/site_address.h"
#include "base/message_box_text.h"
#include "base/message_pump.h"
#include "foundation/shell_open.h"
#include "platform/system/message_box.h"

namespace rg_tessur_app {

// The sort direction is shared by all columns and flips between 0 and 1 on every accepted header
// click, so consecutive sorts alternate direction even across different columns.
int32_t MainGridSortAscending = 0;

// Counter columns sort by their leading number and the date and time columns by date. Every other
// column sorts by text.
int32_t MainGridSortKeyKind(const rg_LieSuoYinLei& c, int32_t column)
{
    const std::array numbers{c.ColRowNumber,   c.ColPort,  c.ColStatus,      c.ColSubStatus,     c.ColWin32Status,
                             c.ColBytes,       c.ColTimeTaken, c.ColBytesSent, c.ColBytesReceived};
    for (int32_t slot : numbers) {
        if (slot == column)
            return rg_KorvelChaoLieKuang::SortByLeadingNumber;
    }
    for (int32_t slot : {c.ColDate, c.ColTime, c.ColDateTime}) {
        if (slot == column)
            return rg_KorvelChaoLieKuang::SortByDate;
    }
    return rg_KorvelChaoLieKuang::SortByText;
}

int32_t rg_ZhuChuangKouLei::OnGridHeaderClick(CTesObject* source, int32_t column)
{
    return SortMainGrid(source, column);
}

int32_t rg_ZhuChuangKouLei::SortMainGrid(CTesObject*, int32_t column)
{
    // The sort is refused while an import is running (the button shows something other than its
    // idle text) or other work is counted; the direction is then left unflipped.
    if (ImportButton.GetText().View() != kImportIdle || m_Work > 0) {
        MessageBoxText(u"分析时不能排序！", plat::MB_OK, u"信息:");
        return 0;
    }
    MainGridSortAscending = 1 - MainGridSortAscending;
    // The title is kept so it can be put back over the temporary sorting caption once the sort is
    // done.
    const CWString title = MainGrid.GetColumnTitle(column);
    MainGrid.SetColumnTitle(column, CWString(MainGridSortAscending == 1 ? u"正在排序..大" : u"正在排序..小"));
    // The pumping below shows the caption and holds the user's input (another header click, a
    // double-click, a drop) until the sort is done; a close asked for meanwhile waits for it too.
    EnterWork();
    ProcessPendingMessagesHoldingInput();
    // The key kind is looked up in the importer's current column map, so the same grid column can
    // sort differently once that map changes.
    MainGrid.SortRows(MainGridSortKeyKind(Importer.ColumnIndex, column), column, MainGridSortAscending, 0);
    MainGrid.SetColumnTitle(column, title);
    LeaveWork();
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnGridDoubleClick(CTesObject* source, int32_t row, int32_t)
{
    return OpenRowUrl(source, row);
}

int32_t rg_ZhuChuangKouLei::OpenRowUrl(CTesObject* source, int32_t row)
{
    const rg_LieSuoYinLei& columns = Importer.ColumnIndex;
    // A URL opens only from the main grid, and only when the column map has a URL column at index
    // 1 or above.
    if (source != &MainGrid || columns.ColUrl < 1)
        return 0;
    const CWString home = HomeAddressBox.GetText();
    const CWString completedHome = CompletedHomeAddress(home.View());
    // Without a usable home address the row's path has no base to be joined to, so the user is
    // told instead.
    if (completedHome.IsEmpty()) {
        plat::MessageBox(nullptr, u"请在右上角输入你的网站首页地址才能双击打开URL！", u"信息:", plat::MB_ICONINFORMATION);
        return 0;
    }
    const CWString path = MainGrid.GetCellText(row, columns.ColUrl);
    // The query is added only when the map has a query column at index 1 or above; otherwise it
    // stays empty.
    const CWString query = columns.ColUrlQuery >= 1 ? MainGrid.GetCellText(row, columns.ColUrlQuery) : CWString();
    CWString url = AddressUnderHome(completedHome.View(), path.View(), query.View());
    rg_Korvel_MingLingJi::OpenUrlInShell(url, u"");
    return 0;
}

}  // namespace rg_tessur_app
