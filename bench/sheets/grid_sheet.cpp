// Renders gridcells.png of bench/control_sheet: a real grid on a white page of an offscreen form
// with what a log line does not show: check boxes in their three states and none, the check-all
// box of the header, category icons, a header image, a progress column, a cell text colour, a
// text shortened to its column, two selected rows and the vertical scroll bar of a longer list.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_label;
using rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi;

// Design pixels; everything is scaled by the UI scale factor.
constexpr int kMargin = 16;
constexpr int kPageWidth = 720;
constexpr int kLabelHeight = 22;
constexpr int kGridHeight = 330;

struct SampleRow {
    const char16_t* name;
    int32_t icon;       // category icon, -1 none
    uint8_t check;      // 3: no check box
    int32_t color;      // text colour of the row's cells, -1 the grid's
    const char16_t* progress;
    const char16_t* note;
};

const SampleRow kRows[] = {
    {u"Baiduspider", 1, 0, -1, u"35", u"百度蜘蛛"},
    {u"Googlebot", 0, 1, -1, u"100", u"谷歌蜘蛛,访问了站点地图和首页"},
    {u"bingbot", 2, 2, -1, u"8", u"必应蜘蛛"},
    {u"Chrome", 5, 0, 0x0000C0, u"62", u"普通浏览器,文字颜色为红色"},
    {u"未知客户端", -1, 3, -1, u"0", u"没有复选框,也没有图标"},
    {u"curl", 7, 1, -1, u"abc", u"进度列的文字不是数字时没有进度条"},
    {u"YandexBot", 4, 0, -1, u"50",
     u"一段很长的说明文字,放不进这一列的宽度,所以被缩短并以两个点结尾,完整的文字留作提示"},
    {u"Sogou web spider", 3, 0, -1, u"77", u"搜狗蜘蛛"},
};

constexpr int32_t kCategoryIcons[] = {504, 505, 506, 507, 508, 510, 509, 511};

bool FillGrid(rg_KorvelChaoLieKuang& grid)
{
    for (int32_t id : kCategoryIcons)
        grid.AddCellImage(rg_Korvel_MingLingJi::RenderResourceIcon(id, 24, 24, 0),
                          rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
    grid.AddHeaderImage(rg_Korvel_MingLingJi::RenderResourceIcon(517, 20, 20, 0));
    grid.CheckMode = 3;
    grid.ShowCheckBoxes = 1;
    grid.HeaderCheckBox = 1;
    grid.ProgressColumn = 1;
    grid.RedrawEnabled = 0;
    grid.AddColumn(CWString(u"客户端"), 190, -1);
    grid.AddColumn(CWString(u"进度"), 110, -1);
    grid.AddColumn(CWString(u"说明"), 300, 0);
    grid.AddColumn(CWString(u"末列"), 120, -1);
    // Three times over, so that the list is longer than the grid.
    for (int round = 0; round < 3; ++round) {
        for (const SampleRow& row : kRows) {
            const std::u16string_view cells[] = {row.progress, row.note, u"-"};
            const int64_t index = grid.InsertRow(-1, row.name, row.icon, row.color, cells, row.color != -1, true);
            grid.SetCheckState(index, row.check, 1);
        }
    }
    grid.MultiSelect = 1;
    grid.SelectedRows.AppendValues(2, 3);
    grid.RedrawEnabled = 1;
    grid.Relayout(0, 0);
    return grid.GetRowCount() > 0;
}

}  // namespace

bool RenderGridSheet(const std::string& folder)
{
    TemporaryIconCache cache;
    GdiplusSession gdiplus;

    const std::string path = folder + "gridcells.png";
    bool written = false;
    {
        const int width = ScaleForDpi(kPageWidth);
        const int left = ScaleForDpi(kMargin);
        const int gridTop = left + ScaleForDpi(kLabelHeight);
        const int height = gridTop + ScaleForDpi(kGridHeight) + left;
        CTesWinForm form;
        form.SetText(u"grid");
        rg_ZuJianBuJuQi page;
        page.SetBackColor(SheetCanvas::kPaper);
        rg_label caption;
        caption.SetText(u"rg_KorvelChaoLieKuang: check boxes (three states, none), icons, header image, progress, "
                        u"selection");
        caption.SetFont(u"微软雅黑, 10, 0, 0, 0, 0, 0");
        caption.SetBackColor(SheetCanvas::kPaper);
        caption.SetTextColor(SheetCanvas::kInk);
        rg_KorvelChaoLieKuang grid;
        if (form.Create(nullptr, 0, 0, width + 40, height + 60) && page.CreateIn(form, 0, 0, width, height) &&
            caption.CreateIn(page, left, left, width - 2 * left, ScaleForDpi(kLabelHeight)) &&
            grid.CreateIn(page, left, gridTop, width - 2 * left, ScaleForDpi(kGridHeight))) {
            PumpSheetMessages();
            if (FillGrid(grid)) {
                PumpSheetMessagesFor(30);
                SheetCanvas picture(width, height);
                written = picture.Grab(page.GetWindow(), 0, 0, width, height) && picture.SavePng(path);
            }
            std::printf("%s: %d x %d\n", path.c_str(), width, height);
        }
    }
    PumpSheetMessages();
    if (!written)
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
    return written;
}
