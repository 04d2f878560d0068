#include "app/statistics_double_click.h"

#include "app/site_address.h"
#include "app/statistics_views.h"
#include "controls/input_box.h"
#include "foundation/line_reader.h"
#include "foundation/shell_open.h"
#include "platform/system/message_box.h"

namespace rg_tessur_app {
namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

constexpr int32_t kStatusColumn = 0;
constexpr int32_t kDescriptionColumn = 2;
constexpr std::u16string_view kReadingText = u"正在读取..";
constexpr std::u16string_view kDeduplicatingText = u"正在去重..";
constexpr std::u16string_view kShowingText = u"正在显示..";

void Inform(std::u16string_view text)
{
    plat::MessageBox(nullptr, text, u"信息:", plat::MB_ICONINFORMATION);
}

bool InRange(const rg_KorvelChaoLieKuang& grid, int64_t row)
{
    return row >= 0 && row < grid.GetRowCount();
}

// One line per main-grid line whose status cell is the status text exactly: the URL and its
// query under the home address (completed; empty lists bare paths); "\r\n" between lines. A
// cell that is no number, such as "-", is listed under no status.
CWString StatusUrlLines(const MainWindowSources& sources, std::u16string_view status, std::u16string_view home)
{
    const rg_KorvelChaoLieKuang& main = sources.mainGrid;
    const rg_LieSuoYinLei& columns = sources.columns;
    CWString lines;
    bool first = true;
    for (int64_t row = 0; row < main.GetRowCount(); ++row) {
        if (main.GetCellText(row, columns.ColStatus).View() != status)
            continue;
        if (!first)
            lines.Append(u"\r\n");
        first = false;
        const CWString query = columns.ColUrlQuery > 0 ? main.GetCellText(row, columns.ColUrlQuery) : CWString();
        lines.Append(AddressUnderHome(home, main.GetCellText(row, columns.ColUrl).View(), query.View()));
    }
    return lines;
}

// The row that shows the status with the progress text; the grid may have been sorted or
// rebuilt while the list was on show. -1 when none does.
int64_t RowShowingProgress(const rg_KorvelChaoLieKuang& grid, int64_t hint, std::u16string_view status)
{
    auto shows = [&](int64_t row) {
        return grid.GetCellText(row, kStatusColumn).View() == status &&
               grid.GetCellText(row, kDescriptionColumn).View() == kShowingText;
    };
    if (InRange(grid, hint) && shows(hint))
        return hint;
    for (int64_t row = 1; row < grid.GetRowCount(); ++row) {
        if (shows(row))
            return row;
    }
    return -1;
}

}  // namespace

void OpenStatisticsUrl(const rg_KorvelChaoLieKuang& grid, int64_t row, std::u16string_view homeAddress)
{
    const CWString home = CompletedHomeAddress(homeAddress);
    if (home.IsEmpty()) {
        Inform(kNoHomeAddressMessage);
        return;
    }
    if (!InRange(grid, row))
        return;
    // The total row stands for every URL of the site: its home page.
    const CWString path = row != 0 ? grid.GetCellText(row, 0) : CWString();
    CWString address = AddressUnderHome(home.View(), path.View(), u"");
    rg_Korvel_MingLingJi::OpenUrlInShell(address, u"");
}

void ShowStatusUrlList(rg_KorvelChaoLieKuang& grid, int64_t row, const MainWindowSources& sources)
{
    if (row < 1 || row >= grid.GetRowCount()) {
        Inform(kPickStatusMessage);
        return;
    }
    if (sources.columns.ColUrl <= 0 || sources.columns.ColStatus <= 0)
        return;
    const CWString home = CompletedHomeAddress(sources.homeAddress.View());
    const CWString status = grid.GetCellText(row, kStatusColumn);
    const CWString description = grid.GetCellText(row, kDescriptionColumn);

    grid.SetCellText(row, kDescriptionColumn, kReadingText);
    CWString lines = StatusUrlLines(sources, status.View(), home.View());
    grid.SetCellText(row, kDescriptionColumn, kDeduplicatingText);
    CWString lineBreak(u"\r\n");
    rg_Korvel_MingLingJi::UniqueLines(lines, lineBreak);
    grid.SetCellText(row, kDescriptionColumn, kShowingText);

    CWString title(u"状态码");
    title.Append(status);
    title.Append(u"的URL列表 (已去重)");
    rg_Korvel_MingLingJi::ShowInputBox(lines.View(), u"", title.View(), nullptr, u"", u"", u"");

    const int64_t shown = RowShowingProgress(grid, row, status.View());
    if (shown >= 0)
        grid.SetCellText(shown, kDescriptionColumn, description.View());
}

void OnStatisticsDoubleClick(IpQueryTarget& panel, const MainWindowSources& sources, int32_t view, int64_t row)
{
    switch (view) {
    case kViewByUrl:
        OpenStatisticsUrl(panel.grid, row, sources.homeAddress.View());
        break;
    case kViewByIp:
        OnIpRowDoubleClick(panel, row);
        break;
    case kViewByStatus:
        ShowStatusUrlList(panel.grid, row, sources);
        break;
    default:
        break;
    }
}

}  // namespace rg_tessur_app
