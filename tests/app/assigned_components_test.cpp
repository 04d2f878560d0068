// Assignment onto a component that is on show, in one table over the component kinds: each is
// shown, then assigned from one never created and from a shown one of another size and other
// settings; afterwards it paints as a fresh component made with the same settings in its size
// does (the same pixels, where nothing animates), and it answers a click. What a window measures
// or draws is its own: a copy that took the other's measures paints otherwise than a fresh one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/category_icons.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"
#include "base/win_form.h"
#include "brandstrip/brand_strip.h"
#include "brandstrip/maker_addresses.h"
#include "controls/drop_down_box.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "drawing/button.h"
#include "drawing/scaled_ui_fixture.h"
#include "drawing/scroll_bar.h"
#include "engine/share_counters.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/shell.h"
#include "platform/window/window.h"
#include "statistics_columns.h"
#include "support/test_input.h"
#include "temporary_folder.h"

namespace {

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelGunDongTiao1;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;
using rg_tessur_app::rg_JingXiTongJiLei;
using rg_tessur_app::rg_ZhuChuangKouLei;

// The settings a component is made with: 0 for the one assigned to, 1 for the source never
// created, 2 for the shown source of another size.
using Look = int;

struct Size {
    int width;
    int height;
};

// What the rows share: the main grid and column record that statistics panels count.
struct Sources {
    // These are references, so every statistics panel built in the test counts the fixture's one
    // grid and column record.
    rg_KorvelChaoLieKuang& mainGrid;
    rg_tessur_app::rg_LieSuoYinLei& columns;
};

// One kind of component.
struct AssignedKind {
    // Goes into SCOPED_TRACE, so a failure names the kind it happened in.
    std::string name;
    // A new component with the settings of `look`, without a window.
    std::function<TesPtr<CTesWinControl>(Look, Sources&)> make;
    // Makes its windows in `form` at (10, 10) in `size` and shows them; false when that failed.
    std::function<bool(CTesWinControl&, CTesWinForm&, Size)> create;
    // The windows whose pixels tell how it looks (what animates left out).
    std::function<std::vector<plat::HWND>(CTesWinControl&)> shown;
    // A click of the user's on it; true when it answered.
    std::function<bool(CTesWinControl&)> answersClick;
    // The target and the fresh copy are both created in `size`. `otherSize` is used only for the
    // shown source, so the target must keep its own size through the assignment.
    Size size;
    Size otherSize;
};

void Pump()
{
    uitest::PumpMessages();
}

// Lets posted paints, timers and animations come to rest.
void Settle()
{
    // Runs six rounds of pumping and sleeping, so messages posted by earlier handlers and short
    // timers get handled before anything is checked.
    for (int i = 0; i < 6; ++i) {
        Pump();
        plat::Sleep(10);
    }
}

bool CreateInForm(CTesWinControl& control, CTesWinForm& form, Size size)
{
    // The 10, 10 position puts every component at the same spot in its form, so target and fresh
    // copy lay out alike.
    if (!control.CreateIn(form, 10, 10, size.width, size.height, 40))
        return false;
    control.Show();
    Settle();
    // Success is judged after settling: a window destroyed during the first paints counts as a
    // failure.
    return control.HasWindow();
}

std::vector<plat::HWND> ItsWindow(CTesWinControl& control)
{
    return {control.GetWindow()};
}

// A left click at (x, y) of the window, the pointer moved there first.
void ClickAt(plat::HWND window, int x, int y)
{
    // The pointer is moved in first, so a control that tracks hover sees it over the spot before
    // the press.
    plat::SimulateMouse(window, plat::MouseAction::Move, x, y, 0);
    plat::SimulateClick(window, x, y);
    Pump();
}

// Used as a template argument to Recorder::Notify, which needs an array with static storage, hence
// this namespace-scope constant.
constexpr char kClickedName[] = "clicked";

// An unchecked downcast. Each kind's lambdas are only ever handed components that the same kind's
// `make` built.
template <class T>
T& As(CTesWinControl& control)
{
    return static_cast<T&>(control);
}

// --- the kinds ---------------------------------------------------------------------------------

AssignedKind GridKind()
{
    AssignedKind kind;
    kind.name = "grid";
    kind.size = {300, 200};
    kind.otherSize = {420, 150};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto grid = TesCreate<rg_KorvelChaoLieKuang>();
        // Look 0 has 2 columns, looks 1 and 2 have 3. Rows number 8, 40 and 5. So both sources
        // differ from the target in column and row count.
        const int columns = look == 0 ? 2 : 3;
        const int rows = look == 1 ? 40 : look == 2 ? 5 : 8;
        for (int c = 0; c < columns; ++c)
            grid->AddColumn(CWString(look == 2 ? u"网址" : u"日期"), 60 + 40 * c, -1);
        for (int r = 0; r < rows; ++r) {
            // The first cell is r + 100 × look, so look 1's rows read 100, 101, and so on, and
            // look 2's read 200, 201. A target that kept its own rows would show other digits.
            const std::u16string number(CWString(r + 100 * look).View());
            const std::u16string_view cells[] = {number, u"/index.html", u"200"};
            // The span is cut to `columns` cells, so with 2 columns the third cell is not passed.
            grid->InsertRow(-1, u"", 0, -1, std::span<const std::u16string_view>(cells, columns), false, false);
        }
        if (look == 1) {
            grid->BodyFontSize = 14;
            grid->RowSpacing = 3;
        }
        if (look == 2)
            grid->FixedHeaderHeight = 40;
        return grid;
    };
    kind.create = CreateInForm;
    kind.shown = ItsWindow;
    kind.answersClick = [](CTesWinControl& control) {
        auto& grid = As<rg_KorvelChaoLieKuang>(control);
        // The click lands half a row into the second row. For example, a RowPitch of 24 clicks y =
        // 36, which must make row 1 current.
        ClickAt(grid.BodyPanel.GetWindow(), 30, grid.RowPitch() + grid.RowPitch() / 2);
        return grid.CurrentRow == 1;
    };
    return kind;
}

AssignedKind TabStripKind()
{
    AssignedKind kind;
    kind.name = "tab strip";
    kind.size = {360, 40};
    kind.otherSize = {500, 60};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto strip = TesCreate<rg_KorvelXuanZeGa3>();
        strip->NoIcons = 1;
        // Captions are split by \r\n, giving look 0 two tabs, look 1 three, and look 2 two. Each
        // look therefore has a second tab to click.
        strip->TabsText = CWString(look == 0 ? u"按时段\r\n按网址" : look == 1 ? u"全部\r\n浏览器\r\n蜘蛛" : u"一\r\n二");
        if (look == 2)
            strip->FontSize = 14;
        return strip;
    };
    kind.create = CreateInForm;
    kind.shown = ItsWindow;
    // A strip with no second tab, or no window for it, fails the check instead of dereferencing
    // null.
    kind.answersClick = [](CTesWinControl& control) {
        auto& strip = As<rg_KorvelXuanZeGa3>(control);
        rg_KorvelAnNiu1* second = strip.GetTab(1);
        if (!second || !second->Face.HasWindow())
            return false;
        ClickAt(second->Face.GetWindow(), 5, 5);
        return strip.GetCurrentTab() == 1;
    };
    return kind;
}

AssignedKind DropDownBoxKind()
{
    AssignedKind kind;
    kind.name = "drop-down box";
    kind.size = {260, 30};
    kind.otherSize = {320, 44};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto box = TesCreate<rg_KorvelZuGeKuang1>();
        box->SetCaption(look == 0 ? u"网站首页地址" : u"地址");
        box->Mode = 1;
        // Look 1 carries two items, while looks 0 and 2 carry one.
        box->SetItemsText(look == 1 ? u"https://a.example\r\nhttps://b.example" : u"https://c.example");
        return box;
    };
    kind.create = CreateInForm;
    kind.shown = ItsWindow;
    // Clicks the same spot twice. The check needs ListOpen to be 1 after the first click and 0
    // after the second, so a list that opens but won't close also fails.
    kind.answersClick = [](CTesWinControl& control) {
        auto& box = As<rg_KorvelZuGeKuang1>(control);
        plat::RECT area{};
        plat::GetClientRect(box.Face.GetWindow(), &area);
        ClickAt(box.Face.GetWindow(), area.right - 6, area.bottom / 2);
        const bool opened = box.ListOpen == 1;
        ClickAt(box.Face.GetWindow(), area.right - 6, area.bottom / 2);
        return opened && box.ListOpen == 0;
    };
    return kind;
}

AssignedKind ButtonKind()
{
    AssignedKind kind;
    kind.name = "button";
    kind.size = {140, 36};
    kind.otherSize = {200, 60};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto button = TesCreate<rg_KorvelAnNiu1>();
        button->SetText(look == 0 ? u"导出" : look == 1 ? u"导入日志" : u"统计");
        // Icons drawn from their SVG at the caption's line height, once the window exists.
        button->SetImageFromResource(rg_tessur_app::kCategoryIconResources[static_cast<size_t>(look)]);
        if (look == 2)
            button->SetFont(u"微软雅黑, 15, 0, 0, 0, 0, 0", true, false);
        return button;
    };
    kind.create = CreateInForm;
    kind.shown = [](CTesWinControl& control) {
        return std::vector<plat::HWND>{As<rg_KorvelAnNiu1>(control).Face.GetWindow()};
    };
    // The recorder is bound only for this check. The log must hold exactly one entry, so a click
    // that fires twice also fails.
    kind.answersClick = [](CTesWinControl& control) {
        auto& button = As<rg_KorvelAnNiu1>(control);
        uitest::Recorder recorder;
        button.Clicked.Bind<&uitest::Recorder::Notify<kClickedName>>(recorder);
        ClickAt(button.Face.GetWindow(), 10, 10);
        return recorder.log == std::vector<std::string>{kClickedName};
    };
    return kind;
}

AssignedKind ScrollBarKind()
{
    AssignedKind kind;
    kind.name = "scroll bar";
    kind.size = {240, 17};
    // The long side swaps between the sizes: 240×17 against 17×200.
    kind.otherSize = {17, 200};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto bar = TesCreate<rg_KorvelGunDongTiao1>();
        // Look 1 sets Position 1 of a Maximum of 500, so a page forward from the far-end click has
        // room to raise it.
        bar->Maximum = look == 1 ? 500 : look == 2 ? 50 : 20;
        bar->Position = look == 1 ? 1 : 5;
        bar->Step = look == 2 ? 7 : 1;
        return bar;
    };
    kind.create = CreateInForm;
    kind.shown = ItsWindow;
    kind.answersClick = [](CTesWinControl& control) {
        auto& bar = As<rg_KorvelGunDongTiao1>(control);
        const int32_t before = bar.Position;
        plat::RECT area{};
        plat::GetClientRect(bar.Face.GetWindow(), &area);
        // The track near the far end pages forward.
        ClickAt(bar.Face.GetWindow(), area.right - 30, area.bottom / 2);
        // Strictly greater: a click that leaves Position where it was counts as no answer.
        return bar.Position > before;
    };
    return kind;
}

AssignedKind PieKind()
{
    AssignedKind kind;
    kind.name = "pie chart";
    kind.size = {320, 220};
    kind.otherSize = {240, 300};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto pie = TesCreate<rg_KorvelBingXingTuLei>();
        // Look 0 gets no data at all, so both sources bring slices the target never had.
        if (look == 0)
            return pie;
        rg_tessur_base::rg_WenBenShuZuLei legend;
        legend.Append(u"蜘蛛");
        legend.Append(u"浏览器");
        rg_tessur_base::rg_ZhengShuShuZuLei values;
        values.Append(look == 1 ? 30 : 10);
        values.Append(look == 1 ? 70 : 90);
        rg_Korvel_MingLingJi::rg_KorvelZuoBiao none = TesAbsent<rg_Korvel_MingLingJi::rg_KorvelZuoBiao>();
        pie->Draw(CWString(look == 1 ? u"访问占比" : u"份额"), legend, values, none, -1);
        if (look == 2)
            pie->LayoutMode = rg_KorvelBingXingTuLei::kRingLeft;
        return pie;
    };
    // Fails if the animation has not ended within PumpUntil's 5000 limit, so pixels are never
    // compared mid-animation.
    kind.create = [](CTesWinControl& control, CTesWinForm& form, Size size) {
        if (!CreateInForm(control, form, size))
            return false;
        if (!uitest::PumpUntil([&] { return !As<rg_KorvelBingXingTuLei>(control).IsAnimating(); }, 5000))
            return false;
        Settle();  // the last frame's repaint
        return true;
    };
    kind.shown = ItsWindow;
    kind.answersClick = [](CTesWinControl& control) {
        auto& pie = As<rg_KorvelBingXingTuLei>(control);
        uitest::PumpUntil([&] { return !pie.IsAnimating(); }, 5000);
        // The slice under the pointer lights up.
        const int before = pie.GetHoveredSlice();
        // Sweeps along the middle line, 10 apart and 20 in from each side, stopping once the
        // hovered slice changes. A chart that never lights a slice fails.
        for (int x = 20; x < pie.GetClientWidth() - 20 && pie.GetHoveredSlice() == before; x += 10)
            plat::SimulateMouse(pie.ChartPanel.GetWindow(), plat::MouseAction::Move, x, pie.GetClientHeight() / 2, 0);
        Pump();
        return pie.GetHoveredSlice() != before;
    };
    return kind;
}

AssignedKind BrandStripKind()
{
    AssignedKind kind;
    kind.name = "brand strip";
    // Only the width differs between the two sizes; the height is 93 in both.
    kind.size = {1086, 93};
    kind.otherSize = {900, 93};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto strip = TesCreate<rg_KorvelPinPaiHengFuLei1>();
        // Looks 0 and 2 share a colour, so from the shown source only the size differs from the
        // target.
        strip->SetBackColor(look == 1 ? 0xF0E0D0 : 0xFFFFFF);
        return strip;
    };
    kind.create = CreateInForm;
    // The logo moves on its timer and the news line waits for its fetch: the link buttons tell.
    kind.shown = [](CTesWinControl& control) {
        auto& strip = As<rg_KorvelPinPaiHengFuLei1>(control);
        return std::vector<plat::HWND>{strip.ProductPageIconButton.Face.GetWindow(), strip.ChatIconButton.Face.GetWindow(),
                                       strip.ExplanationIconButton.Face.GetWindow(), strip.ProductPageLink.GetWindow()};
    };
    kind.answersClick = [](CTesWinControl& control) {
        auto& strip = As<rg_KorvelPinPaiHengFuLei1>(control);
        std::vector<std::u16string> opened;
        // The hook records the file and launches nothing. It is cleared right after the click, so
        // later rows run without it.
        plat::SetShellExecuteHook([&](const plat::ShellExecuteCall& call) -> intptr_t {
            opened.push_back(call.file);
            return 42;
        });
        ClickAt(strip.ChatIconButton.Face.GetWindow(), 10, 10);
        plat::SetShellExecuteHook(nullptr);
        return !opened.empty();
    };
    return kind;
}

AssignedKind StatisticsPanelKind()
{
    AssignedKind kind;
    kind.name = "statistics panel";
    kind.size = {988, 500};
    kind.otherSize = {700, 400};
    kind.make = [](Look look, Sources& sources) -> TesPtr<CTesWinControl> {
        auto panel = TesCreate<rg_JingXiTongJiLei>();
        rg_tessur_app::StatisticsPanelSources counted;
        counted.mainGrid = &sources.mainGrid;
        counted.columns = &sources.columns;
        panel->SetSources(std::move(counted));
        // Look 1 starts on tab 2 and look 2 on tab 1, while look 0 keeps the panel's default.
        if (look != 0)
            panel->ViewTabs.CurrentTab = look == 1 ? 2 : 1;
        return panel;
    };
    kind.create = CreateInForm;
    kind.shown = ItsWindow;
    kind.answersClick = [](CTesWinControl& control) {
        auto& panel = As<rg_JingXiTongJiLei>(control);
        // The check clicks tab 3, which neither source starts on. It also requires the statistics
        // grid to have columns, built from the shared sources.
        rg_KorvelAnNiu1* tab = panel.ViewTabs.GetTab(3);
        if (!tab || !tab->Face.HasWindow())
            return false;
        ClickAt(tab->Face.GetWindow(), 10, 10);
        return panel.ViewTabs.GetCurrentTab() == 3 && panel.StatsGrid.GetColumnCount() > 0;
    };
    return kind;
}

AssignedKind MainWindowKind()
{
    AssignedKind kind;
    kind.name = "main window";
    kind.size = {1246, 720};
    kind.otherSize = {1000, 600};
    kind.make = [](Look look, Sources&) -> TesPtr<CTesWinControl> {
        auto window = TesCreate<rg_ZhuChuangKouLei>();
        // Rows of a log, as an import leaves them; the box's items come from the settings file.
        auto& grid = window->MainGrid;
        grid.AddColumn(CWString(u"序号"), 60, -1);
        grid.AddColumn(CWString(u"网址"), look == 2 ? 300 : 200, -1);
        // Look 1 gets 30 rows and the others 3. The third argument cycles r % 3 through 0, 1 and
        // 2.
        for (int r = 0; r < (look == 1 ? 30 : 3); ++r) {
            const std::u16string number(CWString(r + 1).View());
            const std::u16string_view cells[] = {number, u"/index.html"};
            grid.InsertRow(-1, u"", r % 3, -1, std::span<const std::u16string_view>(cells), false, false);
        }
        return window;
    };
    // A window of its own, activated once as the desktop does, which draws its icons.
    kind.create = [](CTesWinControl& control, CTesWinForm&, Size size) {
        auto& window = As<rg_ZhuChuangKouLei>(control);
        // The form argument is ignored. The window is created on its own and then moved to the
        // row's size at (20, 20).
        if (!window.Create())
            return false;
        window.Move(20, 20, size.width, size.height);
        plat::SetActiveWindow(window.GetWindow());
        Settle();
        return window.MainGrid.HasWindow();
    };
    // The windows are listed in a fixed order, so DifferingPixels pairs the same button, box and
    // grid of the target and the fresh copy.
    kind.shown = [](CTesWinControl& control) {
        auto& window = As<rg_ZhuChuangKouLei>(control);
        std::vector<plat::HWND> windows;
        for (rg_KorvelAnNiu1* button : {&window.ImportButton, &window.ChartButton, &window.ExportButton,
                                         &window.StatisticsButton})
            windows.push_back(button->Face.GetWindow());
        windows.push_back(window.HomeAddressBox.GetWindow());
        windows.push_back(window.MainGrid.GetWindow());
        return windows;
    };
    kind.answersClick = [](CTesWinControl& control) {
        auto& window = As<rg_ZhuChuangKouLei>(control);
        ClickAt(window.StatisticsButton.Face.GetWindow(), 20, 20);
        return window.IsStatisticsShown();
    };
    return kind;
}

std::vector<AssignedKind> Kinds()
{
    // Builds a new list on each call; the test walks it once.
    return {GridKind(),   TabStripKind(), DropDownBoxKind(), ButtonKind(), ScrollBarKind(), PieKind(),
            BrandStripKind(), StatisticsPanelKind(), MainWindowKind()};
}

class AssignedComponents : public uitest::ScaledUiFixture {
protected:
    void SetUp() override
    {
        ScaledUiFixture::SetUp();
        // The pie charts draw through GDI+, which the main window starts at its activation.
        plat::GdiplusStartupInput input;
        // An ASSERT in SetUp stops the test at once if GDI+ fails to start.
        ASSERT_EQ(plat::GdiplusStartup(&gdiplus_, &input, nullptr), plat::Ok);
        // Settings are read from the temporary folder, so a run neither reads nor leaves settings
        // elsewhere. TearDown clears the folder setting again.
        rg_tessur_app::SetSettingsFolderForTesting(folder_.PathOf(""));
        // Replaced for the test's length and reset to empty in TearDown.
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
        // The shared grid and column record get their statistics columns and rows before any panel
        // is made from them.
        apptest::AddStatisticsColumns(mainGrid_, columns_);
        apptest::AddStatisticsRows(mainGrid_);
    }
    void TearDown() override
    {
        ScaledUiFixture::TearDown();
        plat::GdiplusShutdown(gdiplus_);
        // The share counters are cleared, so the next test starts from empty counts.
        rg_tessur_app::SpiderShareCounts.Clear();
        rg_tessur_app::BrowserShareCounts.Clear();
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"");
        rg_tessur_app::SetSettingsFolderForTesting(CWString());
    }

    // A shown form as large as the main window, to put one component in.
    static std::unique_ptr<CTesWinForm> NewForm()
    {
        auto form = std::make_unique<CTesWinForm>();
        // EXPECT instead of ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. A failed Create then shows up again when the kind's `create` fails.
        EXPECT_TRUE(form->Create(nullptr, 40, 40, 1300, 760));
        Settle();
        return form;
    }

    // The token from GdiplusStartup, which TearDown hands back to GdiplusShutdown.
    uintptr_t gdiplus_ = 0;
    apptest::TemporaryFolder folder_;
    rg_KorvelChaoLieKuang mainGrid_;
    rg_tessur_app::rg_LieSuoYinLei columns_;
};

// How many of the pixels the windows show differ between two components.
int DifferingPixels(const std::vector<plat::HWND>& mine, const std::vector<plat::HWND>& theirs, std::string& where)
{
    // Pairs windows by position. Each difference is appended to `where` so the failure message
    // tells which window differed and how much.
    int differing = 0;
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        const plat::ShownPixels a = plat::GetShownPixels(mine[i]);
        const plat::ShownPixels b = plat::GetShownPixels(theirs[i]);
        if (a.width != b.width || a.height != b.height) {
            where += " window " + std::to_string(i) + " is " + std::to_string(a.width) + "x" + std::to_string(a.height) +
                     ", the fresh one's " + std::to_string(b.width) + "x" + std::to_string(b.height) + ";";
            // On a size mismatch, the whole area of mine counts instead of a pixel comparison. The
            // max with 1 makes even an empty window count.
            differing += std::max(a.width * a.height, 1);
            continue;
        }
        int here = 0;
        for (size_t p = 0; p < a.pixels.size(); ++p)
            here += a.pixels[p] != b.pixels[p] ? 1 : 0;
        if (here > 0)
            where += " window " + std::to_string(i) + ": " + std::to_string(here) + " pixels;";
        differing += here;
    }
    // Adds 1 when the lists differ in length, so an extra window on either side is not ignored.
    // For example, 0 differing pixels plus a length mismatch gives 1.
    return differing + static_cast<int>(mine.size() != theirs.size());
}

}  // namespace

TEST_F(AssignedComponents, PaintAsAFreshOneWithTheSettingsTakenAndAnswerAClick)
{
    Sources sources{mainGrid_, columns_};
    for (const AssignedKind& kind : Kinds()) {
        // Each kind runs twice: first from a never-created look-1 source, then from a look-2
        // source shown in otherSize.
        for (const bool shownSource : {false, true}) {
            SCOPED_TRACE(kind.name + (shownSource ? ", from a shown one of another size" : ", from one never created"));
            const Look look = shownSource ? 2 : 1;
            auto form = NewForm();
            TesPtr<CTesWinControl> target = kind.make(0, sources);
            ASSERT_TRUE(kind.create(*target, *form, kind.size));

            auto sourceForm = NewForm();
            TesPtr<CTesWinControl> source = kind.make(look, sources);
            if (shownSource) {
                ASSERT_TRUE(kind.create(*source, *sourceForm, kind.otherSize));
            }
            // Assign must return 1. The source and its form are destroyed straight after, so the
            // target can keep nothing that depends on them.
            ASSERT_EQ(target->Assign(*source), 1);
            source.reset();
            sourceForm.reset();
            Settle();
            // A pie target is waited on once more until its animation ends, then settled, before
            // any pixels are read.
            if (auto* pie = dynamic_cast<rg_KorvelBingXingTuLei*>(target.get())) {
                ASSERT_TRUE(uitest::PumpUntil([&] { return !pie->IsAnimating(); }, 5000));
                Settle();
            }

            auto freshForm = NewForm();
            // The fresh copy takes the source's look but the target's size. The expected result is
            // the settings carried over and the size kept.
            TesPtr<CTesWinControl> fresh = kind.make(look, sources);
            ASSERT_TRUE(kind.create(*fresh, *freshForm, kind.size));
            EXPECT_EQ(target->GetWidth(), fresh->GetWidth());
            EXPECT_EQ(target->GetHeight(), fresh->GetHeight());
            // A caret blinks where the keyboard is.
            plat::SetFocus(nullptr);
            Settle();
            std::string where;
            // Any differing pixel fails the check, and `where` lists the windows and counts.
            EXPECT_EQ(DifferingPixels(kind.shown(*target), kind.shown(*fresh), where), 0) << where;

            // The click comes after the comparison, so hover or press states cannot reach the
            // compared pixels.
            EXPECT_TRUE(kind.answersClick(*target)) << "a click on the one assigned to";
            // Components are reset before their forms, which are destroyed when the iteration
            // ends, and settling clears their messages before the next row.
            fresh.reset();
            target.reset();
            Settle();
        }
    }
}
