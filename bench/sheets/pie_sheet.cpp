// Renders pie.png of bench/control_sheet: the spider shares of the sample Apache log, imported
// through the program's import, on a real pie chart; once as it rests after its animation and
// once with the mouse on the largest slice, which lifts it and shows its tooltip.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "base/text_array.h"
#include "base/value_arrays.h"
#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "drawing/dpi_scale.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "platform/system/clock.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei;
using rg_Korvel_MingLingJi::rg_KorvelZuoBiao;
using rg_Korvel_MingLingJi::ScaleForDpi;

// The sample log, in the folder LOGANALYSER_TESTDATA names or in ../shared/testdata.
constexpr char kSampleLog[] = "apache-combined/apache_logs";
constexpr char kRelativeLog[] = "../shared/testdata/apache-combined/apache_logs";

// Looks in the folder named by LOGANALYSER_TESTDATA first, then at kRelativeLog, which resolves
// against the working directory; an empty result means neither file exists.
std::string FindLog()
{
    // A set variable whose folder lacks the log falls through to the relative path instead of
    // failing.
    if (const char* folder = std::getenv("LOGANALYSER_TESTDATA")) {
        std::string path = std::string(folder) + "/" + kSampleLog;
        if (std::filesystem::exists(path))
            return path;
    }
    return std::filesystem::exists(kRelativeLog) ? kRelativeLog : std::string();
}

// The spider shares after importing the log, as the main window hands them to its pie: the title,
// one legend text per spider with its percentage, and the counts.
struct Shares {
    CWString title;
    rg_tessur_base::rg_WenBenShuZuLei legend;
    rg_tessur_base::rg_ZhengShuShuZuLei values;
};

// Runs the program's own importer over a grid and a windowless host, then turns the spider counts
// that import left in rg_tessur_app::SpiderShareCounts into legend texts and values.
Shares ImportSpiderShares(const std::string& log)
{
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang grid;
    WindowlessImportHost host;
    rg_tessur_app::LogImporter importer(grid, host);
    std::u16string path(log.begin(), log.end());
    importer.ImportLogFile(CWString(path));

    Shares shares;
    // The total is summed in a first pass so that each legend text can carry its share of it.
    int64_t total = 0;
    for (const auto& [name, count] : rg_tessur_app::SpiderShareCounts)
        total += count;
    for (const auto& [name, count] : rg_tessur_app::SpiderShareCounts) {
        CWString text = name;
        // With no counts at all the total is zero and every percentage is 0 instead of a division
        // by zero; 30 hits of 120 give 25.
        text.Append(CWString::Formatted(u"(%s%%)", CWString(total ? 100.0 * count / total : 0.0).View()));
        shares.legend.Append(text.View());
        shares.values.Append(count);
    }
    shares.title = CWString::Formatted(u"蜘蛛占比 (访问总数%d)", static_cast<int32_t>(total));
    return shares;
}

// Pumps 10 ms at a time until the chart stops animating, giving up after 20 seconds so that a
// chart that never settles cannot hang the sheet; the unsigned tick difference stays correct
// across a counter wrap, and the last 30 ms let the final frame paint.
void WaitForAnimation(rg_KorvelBingXingTuLei& chart)
{
    const uint32_t start = plat::GetTickCount();
    while (chart.IsAnimating() && plat::GetTickCount() - start < 20000)
        PumpSheetMessagesFor(10);
    PumpSheetMessagesFor(30);
}

// A point in the middle of the largest slice's arc, where the chart draws it.
plat::POINT MiddleOfLargestSlice(const rg_KorvelBingXingTuLei& chart, const Shares& shares)
{
    // Picks the largest value (the first of equal ones, since the test is strict), adds the sweeps
    // of the slices before it and goes half its own sweep further; for values 50, 30 and 20 that
    // is 90 degrees, which with screen y growing downward lands straight below the centre.
    int64_t total = 0;
    int64_t largest = 0;
    for (int64_t i = 0; i < shares.values.GetCount(); ++i) {
        total += shares.values.Get(i);
        if (shares.values.Get(i) > shares.values.Get(largest))
            largest = i;
    }
    double start = 0;
    for (int64_t i = 0; i < largest; ++i)
        start += 360.0 * shares.values.Get(i) / static_cast<double>(total);
    const double middle = (start + 180.0 * shares.values.Get(largest) / static_cast<double>(total)) * std::numbers::pi / 180;
    const int height = chart.GetClientHeight();
    // The ring thickness is 120 pixels per 670 of client height, truncated and then scaled by the
    // DPI factor; the radius reaches the middle of that ring inside a small scaled border.
    const int ring = static_cast<int>(static_cast<int>(height / 670.0 * 120) * rg_Korvel_MingLingJi::DpiScale());
    const int radius = (height - 2 * ScaleForDpi(4) - ring) / 2;
    return plat::POINT{chart.GetClientWidth() / 2 + static_cast<int>(radius * std::cos(middle)),
                       height / 2 + static_cast<int>(radius * std::sin(middle))};
}

// Sent to the chart panel's window with no button flags, so the chart sees a plain hover at that
// client point.
void MoveMouse(rg_KorvelBingXingTuLei& chart, plat::POINT at)
{
    plat::SendMessage(chart.ChartPanel.GetWindow(), plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(at.x, at.y));
}

}  // namespace

bool RenderPieSheet(const std::string& folder)
{
    const std::string log = FindLog();
    // A missing sample log is reported on stdout and counts as success, so the other sheets still
    // make the run pass.
    if (log.empty()) {
        std::printf("%spie.png: skipped, the sample log %s is not there\n", folder.c_str(), kRelativeLog);
        return true;
    }
    Shares shares = ImportSpiderShares(log);
    // GDI+ stays started until the function returns, past the destruction of both charts.
    GdiplusSession gdiplus;

    bool written = false;
    {
        rg_KorvelBingXingTuLei resting;
        rg_KorvelBingXingTuLei hovered;
        const int margin = ScaleForDpi(16);
        const int caption = ScaleForDpi(24);
        const int width = resting.DefaultWidth();
        const int height = resting.DefaultHeight();
        // Three margins around two charts across, and a margin, the caption and one chart high.
        const int sheetWidth = 3 * margin + 2 * width;
        const int sheetHeight = 2 * margin + caption + height;
        CTesWinForm form;
        form.SetText(u"pie");
        if (form.Create(nullptr, 0, 0, sheetWidth + 40, sheetHeight + 60)) {
            // Pumping before and after creating the charts lets each window take its size before
            // it draws.
            PumpSheetMessagesFor(10);
            resting.CreateIn(form, margin, margin + caption, width, height);
            hovered.CreateIn(form, 2 * margin + width, margin + caption, width, height);
            PumpSheetMessagesFor(10);
            rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
            resting.Draw(shares.title, shares.legend, shares.values, none, -1);
            hovered.Draw(shares.title, shares.legend, shares.values, none, -1);
            // The hovered chart must rest before its slice position is computed, or the mouse
            // could land on a moving slice.
            WaitForAnimation(resting);
            WaitForAnimation(hovered);
            const plat::POINT at = MiddleOfLargestSlice(hovered, shares);
            MoveMouse(hovered, at);                          // lifts the slice
            MoveMouse(hovered, plat::POINT{at.x + 1, at.y});  // the same slice: its tooltip
            PumpSheetMessagesFor(30);

            // Two charts side by side, a caption above each.
            SheetCanvas picture(sheetWidth, sheetHeight, ScaleForDpi(13), 0xF4F4F4);
            picture.Text(margin, margin, u"rg_KorvelBingXingTuLei: spider shares of apache_logs, at rest");
            picture.Text(2 * margin + width, margin, u"mouse on the largest slice: lifted, with its tooltip");
            picture.Grab(resting.ChartPanel.GetWindow(), margin, margin + caption, width, height);
            picture.Grab(hovered.ChartPanel.GetWindow(), 2 * margin + width, margin + caption, width, height);
            written = picture.SavePng(folder + "pie.png");
            std::printf("%spie.png: %d x %d, %lld spiders\n", folder.c_str(), sheetWidth, sheetHeight,
                        static_cast<long long>(shares.values.GetCount()));
        }
    }
    PumpSheetMessagesFor(10);
    // Written stays false both when the form could not be made and when the PNG could not be
    // saved.
    if (!written)
        std::fprintf(stderr, "control_sheet: cannot write %spie.png\n", folder.c_str());
    return written;
}
