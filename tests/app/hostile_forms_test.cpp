// Stream forms that are whole but hold what no object of their class can take: counts that
// disagree, sizes that no screen shows, positions outside the text. Each is refused like a short
// form (-3), the field it holds is kept as it was, and the object stays usable: it is then used
// the way the program uses it (shown, painted, resized, moved over; read to its end; its jobs
// run) and behaves as an object that never saw the form.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/stream.h"
#include "base/font_text.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "brandstrip/brand_strip.h"
#include "controls/colour_chooser.h"
#include "controls/drop_down_box.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "drawing/coordinate_pair.h"
#include "drawing/dpi_scale.h"
#include "drawing/scaled_ui_fixture.h"
#include "drawing/text_measure.h"
#include "foundation/line_reader.h"
#include "foundation/thread_pool.h"
#include "platform/gdi_canvas.h"
#include "platform/gdiplus/startup.h"
#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "support/stream_round_trip.h"
#include "support/test_input.h"

namespace {

using namespace rg_Korvel_MingLingJi;
using namespace rg_KorvelMingLingJi_ChuangKouZuJian;
using rg_tessur_base::rg_ChangZhengShuShuZuLei;
using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;

constexpr int32_t kHuge = 2'000'000'000;

CTesMem Saved(const CTesObject& object)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    EXPECT_TRUE(object.Save(out));
    out.Flush();
    return bytes;
}

// Loads the form into the object; the load must fail with -3.
void ExpectRefused(CTesObject& object, const CTesMem& form)
{
    MemorySource source(form.GetData(), form.GetSize());
    InStream in(source);
    EXPECT_FALSE(object.Load(in));
    EXPECT_EQ(in.GetStatus(), kStreamShortRead);
}

// The form of a default object of the class with one field changed.
template <class T>
CTesMem FormWith(const std::function<void(T&)>& change)
{
    T object;
    change(object);
    return Saved(object);
}

// A named change of one field.
template <class T>
struct Hostile {
    const char* name;
    std::function<void(T&)> change;
};

class HostileForms : public uitest::ScaledUiFixture {
protected:
    void SetUp() override
    {
        ScaledUiFixture::SetUp();
        plat::GdiplusStartupInput input;
        ASSERT_EQ(plat::GdiplusStartup(&token_, &input, nullptr), plat::Ok);
        form_->Move(0, 0, 700, 500);
        Pump();
    }
    void TearDown() override
    {
        plat::GdiplusShutdown(token_);
        ScaledUiFixture::TearDown();
        plat::SetScreenDpiForTesting(0);
        ClearTextMeasureCacheForTesting();
    }
    static bool PumpUntil(const std::function<bool()>& done, uint32_t milliseconds = 10000)
    {
        return uitest::PumpUntil(done, milliseconds);
    }
    // The form with everything in it painted, as on the screen.
    void PaintAll()
    {
        testgdi::Canvas snapshot(700, 500);
        plat::PrintWindow(form_->GetWindow(), snapshot.dc());
    }
    // The mouse across the window, corner to corner.
    static void MoveAcross(plat::HWND window)
    {
        plat::RECT client;
        plat::GetClientRect(window, &client);
        for (int i = 0; i <= 4; ++i)
            plat::SimulateMouse(window, plat::MouseAction::Move, client.right * i / 4, client.bottom * i / 4, 0);
    }

    uintptr_t token_ = 0;
};

// --- tab strip ---------------------------------------------------------------------------------

struct StripLook {
    std::vector<std::vector<int>> tabs;  // left, top, width, height of each tab
    int height = 0;
    bool operator==(const StripLook&) const = default;
};

TEST_F(HostileForms, TabStripRefusesSizesNoScreenShows)
{
    const Hostile<rg_KorvelXuanZeGa3> cases[] = {
        {"tab height", [](auto& s) { s.TabHeight = kHuge; }},
        {"padding", [](auto& s) { s.TabPadding = kHuge; }},
        {"negative padding", [](auto& s) { s.TabPadding = -kHuge; }},
        {"left edge of the first tab", [](auto& s) { s.FirstTabLeft = kHuge; }},
        {"margin", [](auto& s) { s.TabMargin = -kHuge; }},
        {"icon width", [](auto& s) { s.IconWidth = 1'000'000; }},
        {"icon size", [](auto& s) { s.IconSize = kHuge; }},
        {"estimating font size", [](auto& s) { s.FontSize = kHuge; }},
        {"font", [](auto& s) { s.FontText = CWString(u"微软雅黑, 100000, 0, 0, 0, 0, 0"); }},
        {"columns", [](auto& s) { s.FitColumns = INT32_MAX; }},
        {"last row", [](auto& s) { s.LastRowY = INT32_MAX; }},
    };
    // A strip of three tabs in the form, shown, painted, resized and moved over.
    auto use = [this](rg_KorvelXuanZeGa3& strip) {
        strip.TabsText = CWString(u"甲|乙乙|丙丙丙");
        EXPECT_TRUE(strip.CreateIn(*form_, 0, 0, 400, 30));
        Pump();
        PaintAll();
        strip.Move(0, 0, 150, -1);
        Pump();
        strip.Move(0, 0, 600, -1);
        Pump();
        PaintAll();
        MoveAcross(strip.GetTab(1)->Face.GetWindow());
        StripLook look;
        for (int32_t i = 0; i < strip.GetTabCount(); ++i) {
            const rg_KorvelAnNiu1* tab = strip.GetTab(i);
            look.tabs.push_back({tab->GetLeft(), tab->GetTop(), tab->GetWidth(), tab->GetHeight()});
        }
        look.height = strip.GetHeight();
        strip.DestroyWindow();
        return look;
    };
    rg_KorvelXuanZeGa3 plain;
    const StripLook expected = use(plain);
    ASSERT_EQ(expected.tabs.size(), 3u);
    ASSERT_EQ(expected.tabs[2], (std::vector<int>{expected.tabs[1][0] + expected.tabs[1][2] + 1, 1,
                                                   expected.tabs[2][2], 45}));
    ASSERT_EQ(expected.height, 46);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelXuanZeGa3 strip;
        ExpectRefused(strip, FormWith<rg_KorvelXuanZeGa3>(c.change));
        EXPECT_EQ(use(strip), expected);
    }
}

// --- grid --------------------------------------------------------------------------------------

struct GridLook {
    int header = 0;
    int pitch = 0;
    int slots = 0;
    int bodyTop = 0;
    bool operator==(const GridLook&) const = default;
};

TEST_F(HostileForms, GridRefusesSizesNoScreenShows)
{
    const Hostile<rg_KorvelChaoLieKuang> cases[] = {
        {"row height", [](auto& g) { g.RowHeight = kHuge; }},
        {"row spacing", [](auto& g) { g.RowSpacing = kHuge; }},
        {"row spacing below a pixel", [](auto& g) { g.RowSpacing = -100000; }},
        {"spacing that leaves no row", [](auto& g) { g.RowSpacing = -g.CheckBoxSize; }},
        {"cell padding", [](auto& g) { g.CellPadding = kHuge; }},
        {"header image", [](auto& g) { g.HeaderImageSize = 100000; }},
        {"cell image", [](auto& g) { g.CellImageSize = kHuge; }},
        {"check box", [](auto& g) { g.CheckBoxSize = kHuge; }},
        {"text height", [](auto& g) { g.TextHeight = kHuge; }},
        {"ellipsis width", [](auto& g) { g.EllipsisWidth = kHuge; }},
        {"fixed header height", [](auto& g) { g.FixedHeaderHeight = kHuge; }},
        {"fixed row height", [](auto& g) { g.FixedRowHeight = kHuge; }},
        {"body font", [](auto& g) { g.BodyFontSize = 100000; }},
        {"header font", [](auto& g) { g.HeaderFontSize = -100000; }},
        {"first row shown before the first row", [](auto& g) { g.TopRow = -5; }},
        {"first row shown at the 32-bit limit", [](auto& g) { g.TopRow = INT32_MAX; }},
    };
    // A grid of 50 rows in the form, shown, resized, sorted and moved over.
    auto use = [this](rg_KorvelChaoLieKuang& grid) {
        grid.RedrawEnabled = 0;
        grid.AddColumn(CWString(u"序号"), 60, -1);
        grid.AddColumn(CWString(u"地址"), 200, -1);
        for (int r = 0; r < 50; ++r) {
            const std::u16string address = u"10.0.0." + std::u16string(CWString(r).View());
            const std::u16string_view cells[] = {address};
            grid.InsertRow(-1, CWString(50 - r).View(), -1, -1, cells, false, true);
        }
        grid.RedrawEnabled = 1;
        EXPECT_TRUE(grid.CreateIn(*form_, 0, 0, 600, 420));
        Pump();
        grid.Move(0, 0, 300, 200);
        Pump();
        grid.Move(0, 0, 640, 460);
        Pump();
        grid.SortRows(rg_KorvelChaoLieKuang::SortByLeadingNumber, 0, 1, 0);
        Pump();
        PaintAll();
        MoveAcross(grid.BodyPanel.GetWindow());
        const GridLook look{grid.HeaderPanel.GetHeight(), grid.RowHeight + grid.RowSpacing, grid.VisibleRowCount,
                            grid.BodyPanel.GetTop()};
        grid.DestroyWindow();
        return look;
    };
    rg_KorvelChaoLieKuang plain;
    const GridLook expected = use(plain);
    ASSERT_GT(expected.pitch, 10);
    ASSERT_LT(expected.header, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelChaoLieKuang grid;
        ExpectRefused(grid, FormWith<rg_KorvelChaoLieKuang>(c.change));
        EXPECT_EQ(use(grid), expected);
    }
}

// --- the controls and values they are made of ---------------------------------------------------

// Refuses the changed form, keeps the field as a new object has it, and stays usable.
template <class T>
void ExpectRefusedAndKept(const Hostile<T>& c, const std::function<bool(const T& loaded, const T& fresh)>& kept,
                          const std::function<void(T&)>& use)
{
    SCOPED_TRACE(c.name);
    T loaded;
    ExpectRefused(loaded, FormWith<T>(c.change));
    const T fresh;
    EXPECT_TRUE(kept(loaded, fresh));
    use(loaded);
}

TEST_F(HostileForms, ControlPartsRefuseSizesNoScreenShows)
{
    // A drop-down box with three items, created, resized, its list opened and moved over.
    auto useBox = [this](rg_KorvelZuGeKuang1& box) {
        box.SetItemsText(u"甲\r\n乙\r\n丙");
        ASSERT_TRUE(box.CreateIn(*form_, 10, 10, 200, 30));
        Pump();
        // A click on the handle opens the list; the mouse goes over it; a click on the face closes it.
        const plat::HWND face = box.Face.GetWindow();
        for (int click = 0; click < 2; ++click) {
            plat::SendMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(194, 15));
            plat::SendMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(194, 15));
            Pump();
            EXPECT_EQ(box.ListOpen, click == 0 ? 1 : 0);
            PaintAll();
            MoveAcross(face);
        }
        box.Move(10, 10, 120, 24);
        Pump();
        box.DestroyWindow();
        Pump();
    };
    auto sameBox = [](const rg_KorvelZuGeKuang1& a, const rg_KorvelZuGeKuang1& b) {
        return a.LineHeight == b.LineHeight && a.Spacing == b.Spacing && a.ClosedHeight == b.ClosedHeight &&
               a.FixedIconWidth == b.FixedIconWidth && a.IconDrawWidth == b.IconDrawWidth &&
               a.Icons.LargestWidth == b.Icons.LargestWidth &&
               a.CaptionWidth == b.CaptionWidth && a.ListHeight == b.ListHeight && a.TopIndex == b.TopIndex &&
               a.FontText == b.FontText && a.HoverTracker.WidthMargin == b.HoverTracker.WidthMargin;
    };
    const Hostile<rg_KorvelZuGeKuang1> boxes[] = {
        {"line height", [](auto& b) { b.LineHeight = kHuge; }},
        {"spacing", [](auto& b) { b.Spacing = kHuge; }},
        {"negative spacing", [](auto& b) { b.Spacing = -kHuge; }},
        {"face height", [](auto& b) { b.ClosedHeight = kHuge; }},
        {"icon size", [](auto& b) { b.FixedIconWidth = kHuge; }},
        {"drawn icon size", [](auto& b) { b.IconDrawWidth = kHuge; }},
        {"caption width", [](auto& b) { b.CaptionWidth = kHuge; }},
        {"list height", [](auto& b) { b.ListHeight = kHuge; }},
        {"first item shown", [](auto& b) { b.TopIndex = INT32_MAX; }},
        {"font", [](auto& b) { b.FontText = CWString(u"微软雅黑, 100000, 0, 0, 0, 0, 0"); }},
        {"icons' fixed size", [](auto& b) { b.Icons.FixedHeight = kHuge; }},
        {"icons' largest size", [](auto& b) { b.Icons.LargestWidth = kHuge; }},
        {"box font", [](auto& b) { b.BoxFont.Size = kHuge; }},
        {"hover margin", [](auto& b) { b.HoverTracker.WidthMargin = INT32_MIN; }},
    };
    for (const auto& c : boxes)
        ExpectRefusedAndKept<rg_KorvelZuGeKuang1>(c, sameBox, useBox);

    // A button with a caption and an SVG image, created, painted, resized and moved over.
    const Hostile<rg_KorvelAnNiu1> buttons[] = {
        {"stretched image", [](auto& b) { b.ImageWidth = kHuge; }},
        {"icon height", [](auto& b) { b.IconHeight = kHuge; }},
        {"gap", [](auto& b) { b.Gap = -kHuge; }},
        {"margin", [](auto& b) { b.Margin = kHuge; }},
        {"line height", [](auto& b) { b.LineHeight = kHuge; }},
        {"font", [](auto& b) { b.FontText = CWString(u"宋体, 1e9, 0, 0, 0, 0, 0"); }},
    };
    for (const auto& c : buttons) {
        ExpectRefusedAndKept<rg_KorvelAnNiu1>(
            c,
            [](const auto& a, const auto& b) {
                return a.ImageWidth == b.ImageWidth && a.IconHeight == b.IconHeight && a.Gap == b.Gap &&
                       a.Margin == b.Margin && a.LineHeight == b.LineHeight && a.FontText == b.FontText;
            },
            [this](auto& button) {
                button.SetText(u"导入");
                ASSERT_TRUE(button.CreateIn(*form_, 10, 10, 120, 40));
                const std::string square =
                    "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>";
                CTesMem svg(square.data(), static_cast<int64_t>(square.size()));
                button.SetImageFromSvg(svg, button.Images[0], false);
                Pump();
                PaintAll();
                button.Move(10, 10, 60, 24);
                Pump();
                MoveAcross(button.Face.GetWindow());
                PaintAll();
                button.DestroyWindow();
                Pump();
            });
    }

    // The brand strip with a slot shown, created as the main window creates it.
    const Hostile<rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1> strips[] = {
        {"slot width",
         [](auto& s) {
             s.SlotWidth = kHuge;
             s.SlotShown[0] = 1;
         }},
    };
    for (const auto& c : strips) {
        ExpectRefusedAndKept<rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1>(
            c, [](const auto& a, const auto& b) { return a.SlotWidth == b.SlotWidth; },
            [this](auto& strip) {
                strip.SlotShown[0] = 1;
                form_->Move(0, 0, 1560, 260);
                ASSERT_TRUE(strip.CreateInDesign(*form_, 0, 0, 1502, 73, 104));
                Pump();
                PaintAll();
                EXPECT_EQ(strip.SlotIconButtons[0].GetWidth(), 96);
                strip.DestroyWindow();
                Pump();
            });
    }
}

// --- drop-down boxes saved or made with their list open --------------------------------------------

// Where a drop-down box sits in its parent.
struct BoxPlace {
    int32_t left, top, height;
    bool operator==(const BoxPlace&) const = default;
};

BoxPlace PlaceOf(const rg_KorvelZuGeKuang1& box)
{
    return BoxPlace{box.GetLeft(), box.GetTop(), box.GetHeight()};
}

std::u16string ManyItems()
{
    std::u16string items;
    for (int i = 0; i < 40; ++i)
        items += u"项\r\n";
    return items;
}

// The open list lies inside the window the box is in now.
void ExpectListInsideItsWindow(const rg_KorvelZuGeKuang1& box)
{
    plat::RECT room{};
    plat::GetClientRect(plat::GetParent(box.GetWindow()), &room);
    EXPECT_GE(box.GetTop(), 0);
    EXPECT_LE(box.GetTop() + box.GetHeight(), room.bottom);
    EXPECT_EQ(box.GetHeight(), box.ClosedHeight + box.ListHeight);
}

// The open state of a box's list belongs to the window it was in: a box saved while its list was
// open, and forms that say the list is open, applied, upward or lifted, load as a box whose list
// is closed. Shown in the form and in a panel inside it, the box opens its list from the handle
// for the window it is in now, scrolls it by the wheel, picks a row, opens and closes it again,
// closes it when the focus goes, and after each close has its face where it was created.
TEST_F(HostileForms, DropDownBoxesLoadWithTheirListClosedWhateverTheFormSays)
{
    const std::u16string items = ManyItems();
    // The box's own form, saved with its list open in a window 1400 pixels high.
    auto savedOpen = [&](int32_t top) {
        form_->Move(0, 0, 700, 1400);
        Pump();
        rg_KorvelZuGeKuang1 box;
        box.SetItemsText(items);
        EXPECT_TRUE(box.CreateIn(*form_, 10, top, 200, 30));
        Pump();
        plat::SendMessage(box.Face.GetWindow(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(194, 15));
        plat::SendMessage(box.Face.GetWindow(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(194, 15));
        Pump();
        EXPECT_EQ(box.ListOpen, 1);
        EXPECT_GT(box.ListHeight, 1000);
        const CTesMem form = Saved(box);
        box.DestroyWindow();
        Pump();
        return form;
    };
    auto with = [&](const std::function<void(rg_KorvelZuGeKuang1&)>& change) {
        return FormWith<rg_KorvelZuGeKuang1>([&](rg_KorvelZuGeKuang1& b) {
            b.SetItemsText(items);
            change(b);
        });
    };
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    const struct {
        const char* name;
        CTesMem form;
    } cases[] = {
        {"own form, list open downward", savedOpen(10)},
        {"own form, list open upward", savedOpen(1360)},
        {"open list 65536 high",
         with([](auto& b) {
             b.ListOpen = 1;
             b.AppliedOpenState = 1;
             b.ListHeight = 65536;
         })},
        {"open, not applied yet, laid out before creation ends, no face height",
         with([](auto& b) {
             b.ListOpen = 1;
             b.WasShown = 1;
             b.ClosedHeight = 0;
         })},
        {"closed, applied, upward",
         with([](auto& b) {
             b.AppliedOpenState = 1;
             b.OpensUpward = 1;
             b.ListHeight = 65536;
         })},
        {"lifted, saved rectangle at the end of int",
         with([&](auto& b) {
             b.AppliedOpenState = 1;
             b.SavedRect = plat::RECT{kFar - 5, kFar - 5, kFar, kFar};
         })},
        {"open upward, saved rectangle at the end of int",
         with([&](auto& b) {
             b.ListOpen = 1;
             b.AppliedOpenState = 1;
             b.OpensUpward = 1;
             b.ListHeight = 900;
             b.SavedRect = plat::RECT{kFar - 5, kFar - 5, kFar, kFar};
         })},
    };
    form_->Move(0, 0, 700, 480);
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi panel;
    ASSERT_TRUE(panel.CreateIn(*form_, 20, 60, 400, 60));
    Pump();

    for (const auto& c : cases) {
        for (CTesWinControl* parent : {static_cast<CTesWinControl*>(form_.get()), static_cast<CTesWinControl*>(&panel)}) {
            SCOPED_TRACE(std::string(c.name) + (parent == &panel ? ", in the panel" : ", in the form"));
            rg_KorvelZuGeKuang1 box;
            MemorySource source(c.form.GetData(), c.form.GetSize());
            InStream in(source);
            ASSERT_TRUE(box.Load(in));
            EXPECT_EQ(box.ListOpen, 0);
            EXPECT_EQ(box.AppliedOpenState, 0);
            EXPECT_EQ(box.OpensUpward, 0);
            EXPECT_EQ(box.ListHeight, 0);
            EXPECT_EQ(box.SavedRect, plat::RECT{});
            ASSERT_TRUE(box.CreateIn(*parent, 10, 5, 200, 30));
            box.Show();
            Pump();
            const BoxPlace created{10, 5, 30};
            EXPECT_EQ(PlaceOf(box), created);
            const plat::HWND face = box.Face.GetWindow();
            auto click = [&](int x, int y) {
                plat::SimulateMouse(face, plat::MouseAction::Move, x, y, 0);
                plat::SendMessage(face, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(x, y));
                plat::SendMessage(face, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
                Pump();
            };
            auto open = [&] {
                click(194, 15);
                ASSERT_EQ(box.ListOpen, 1);
                EXPECT_EQ(plat::GetParent(box.GetWindow()), form_->GetWindow());
                EXPECT_EQ(box.OpensUpward, 0);
                ExpectListInsideItsWindow(box);
            };
            auto expectBack = [&] {
                EXPECT_EQ(box.ListOpen, 0);
                EXPECT_EQ(PlaceOf(box), created);
                EXPECT_EQ(plat::GetParent(box.GetWindow()), parent->GetWindow());
            };

            open();
            PaintAll();
            MoveAcross(face);
            for (int notch = 0; notch < 3; ++notch)
                plat::SimulateWheel(face, 20, 60, -120);
            Pump();
            EXPECT_EQ(box.TopIndex, 3);
            ExpectListInsideItsWindow(box);
            const int rowY = 30 + box.RowHeight() * 3 / 2;
            click(20, rowY);
            EXPECT_EQ(box.CurrentIndex, 4);
            expectBack();

            open();
            click(194, 15);
            expectBack();

            open();
            plat::SendMessage(face, plat::WM_KILLFOCUS, 0, 0);
            Pump();
            expectBack();

            rg_KorvelZuGeKuang1 again;
            const CTesMem form = Saved(box);
            MemorySource savedSource(form.GetData(), form.GetSize());
            InStream savedIn(savedSource);
            EXPECT_TRUE(again.Load(savedIn));
            EXPECT_EQ(again.ListOpen, 0);
            EXPECT_EQ(again.ListHeight, 0);
            box.DestroyWindow();
            Pump();
        }
    }
}

// --- what the controls themselves leave -----------------------------------------------------------

// A control of the class as the program may make it: fields set before it is created, and what
// is done to it once created.
template <class T>
struct MadeByTheProgram {
    const char* name;
    std::function<void(T&)> made;
    std::function<void(T&)> used;
};

struct Place {
    int32_t left, top, width, height;
};

// Each control created at the place, used, and its own form loaded into a new control of its
// class: the form holds the heights and widths the control scaled and measured for itself.
template <class T>
void ExpectOwnFormsLoad(CTesWinForm& form, const char* kind, const std::vector<MadeByTheProgram<T>>& cases,
                        const Place& place)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kind) + ", " + c.name);
        T control;
        c.made(control);
        ASSERT_TRUE(control.CreateIn(form, place.left, place.top, place.width, place.height));
        uitest::PumpMessages();
        c.used(control);
        uitest::PumpMessages();
        const CTesMem saved = Saved(control);
        T loaded;
        MemorySource source(saved.GetData(), saved.GetSize());
        InStream in(source);
        EXPECT_TRUE(loaded.Load(in));
        EXPECT_EQ(in.GetStatus(), 0);
        control.DestroyWindow();
        uitest::PumpMessages();
    }
}

// The largest design sizes and fonts the forms take, given to controls at the UI scales 1, 1.5
// and 2 (96, 144 and 192 dpi), and lists opened in a window as tall as an 8K screen: the row,
// line and list heights the controls scale and measure from them exceed the design bounds, and
// their forms load all the same.
TEST_F(HostileForms, FormsOfTheLargestSizesLoadAtEveryScale)
{
    constexpr int32_t kLargestDesignSize = 4096;
    const CWString largestFont(u"微软雅黑, " + std::u16string(CWString(kMaxFontPoints).View()) + u", 0, 0, 0, 0, 0");
    const std::string square =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>";
    auto none = [](auto&) {};

    using Grid = rg_KorvelChaoLieKuang;
    const std::vector<MadeByTheProgram<Grid>> grids = {
        {"largest body font", [](Grid& g) { g.BodyFontSize = kMaxFontPoints; }, none},
        {"largest header font", [](Grid& g) { g.HeaderFontSize = kMaxFontPoints; }, none},
        {"largest fixed row height", [](Grid& g) { g.FixedRowHeight = kLargestDesignSize; }, none},
        {"largest fixed header height", [](Grid& g) { g.FixedHeaderHeight = kLargestDesignSize; }, none},
    };
    using Strip = rg_KorvelXuanZeGa3;
    auto tabs = [](Strip& s) { s.TabsText = CWString(u"甲|乙"); };
    const std::vector<MadeByTheProgram<Strip>> strips = {
        {"largest font",
         [&](Strip& s) {
             tabs(s);
             s.FontText = largestFont;
         },
         none},
        {"largest tab height",
         [&](Strip& s) {
             tabs(s);
             s.TabHeight = kLargestDesignSize;
         },
         none},
        {"largest icons",
         [&](Strip& s) {
             tabs(s);
             s.IconWidth = kLargestDesignSize;
             s.IconHeight = 4;
         },
         [](Strip& s) { s.SetTabIcon(517, 0); }},
    };
    using Button = rg_KorvelAnNiu1;
    const std::vector<MadeByTheProgram<Button>> buttons = {
        {"largest font", [](Button& b) { b.SetText(u"导"); },
         [&](Button& b) { b.SetFont(largestFont.View(), false, false); }},
    };
    using Box = rg_KorvelZuGeKuang1;
    std::u16string items;
    for (int i = 0; i < 400; ++i)
        items += u"项\r\n";
    // A click on the handle opens the list, down to the bottom of the window.
    auto open = [](Box& b) {
        plat::SendMessage(b.Face.GetWindow(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(194, 15));
        plat::SendMessage(b.Face.GetWindow(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(194, 15));
        uitest::PumpMessages();
        EXPECT_EQ(b.ListOpen, 1);
    };
    const std::vector<MadeByTheProgram<Box>> boxes = {
        {"list as tall as the window", [&](Box& b) { b.SetItemsText(items); },
         [&](Box& b) {
             open(b);
             EXPECT_GT(b.ListHeight, kLargestDesignSize);
         }},
        {"largest font",
         [&](Box& b) {
             b.SetItemsText(items);
             b.FontText = largestFont;
         },
         open},
        {"largest icons",
         [&](Box& b) {
             b.SetItemsText(items);
             b.FixedIconWidth = kLargestDesignSize;
             b.FixedIconHeight = 4;
             CTesMem svg(square.data(), static_cast<int64_t>(square.size()));
             b.Icons.SetPicture(0, 0, svg, -1, -1, 1, 0);
         },
         open},
    };

    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        plat::SetScreenDpiForTesting(static_cast<int>(96 * scale));
        SetTesUiScaleFactorForTesting(scale);
        ResetDpiScaleForTesting();
        ClearTextMeasureCacheForTesting();
        form_->Move(0, 0, 700, 4300);
        Pump();
        ExpectOwnFormsLoad(*form_, "grid", grids, {0, 0, 600, 420});
        ExpectOwnFormsLoad(*form_, "tab strip", strips, {0, 0, 400, 30});
        ExpectOwnFormsLoad(*form_, "button", buttons, {10, 10, 120, 40});
        ExpectOwnFormsLoad(*form_, "drop-down box", boxes, {10, 10, 200, 30});
    }
}

// --- colour chooser ----------------------------------------------------------------------------

// The chooser's form ends in: hovered row and column, highlighted row and column, the current
// and the hovered triple (each an integer array), the cell spacing, updating, pinned and
// saturation. A new chooser's triples are empty, so each of these lies at a fixed place from the
// end.
TEST_F(HostileForms, ColourChooserRefusesCellsOutsideItsSpectrum)
{
    struct Case {
        const char* name;
        int64_t fromEnd;  // bytes from the end of the form to the value
        int32_t value;
    };
    const Case cases[] = {
        {"hovered row below the spectrum", 40, 30},
        {"hovered column", 36, kHuge},
        {"highlighted row", 32, kHuge},
        {"highlighted column before the first", 28, -2},
        {"cell spacing", 16, kHuge},
        {"saturation off the scale", 4, 241},
    };
    rg_KorvelYanSeXuanZeChuangKouLei fresh;
    const CTesMem plain = Saved(fresh);
    auto open = [this](rg_KorvelYanSeXuanZeChuangKouLei& chooser) {
        ASSERT_TRUE(chooser.OpenPopup(form_->GetWindow(), 0x336699));
        Pump();
        PaintAll();
        MoveAcross(chooser.Spectrum.GetWindow());
        chooser.DestroyWindow();
        Pump();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTesMem form = plain;
        std::memcpy(form.GetData() + form.GetSize() - c.fromEnd, &c.value, sizeof c.value);
        rg_KorvelYanSeXuanZeChuangKouLei chooser;
        ExpectRefused(chooser, form);
        EXPECT_EQ(chooser.GetSaturation(), fresh.GetSaturation());
        open(chooser);
    }
    // A triple off the 0-240 scale.
    CTesMem form = plain.Mid(0, plain.GetSize() - 24);
    const int32_t words[] = {12, 0, 300, 0, 0, 0, 0, 0, 240};
    form.Append(words, sizeof words);
    rg_KorvelYanSeXuanZeChuangKouLei chooser;
    ExpectRefused(chooser, form);
    open(chooser);
}

// --- pie chart ---------------------------------------------------------------------------------

// A chart's form, as a chart saves it, with the given legend and the values 1, 2, ...
CTesMem PieForm(const std::vector<std::u16string>& legendTexts, int32_t values)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    out.WriteValue(int32_t{-2});  // no slice highlighted yet
    rg_WenBenShuZuLei legend;
    for (const std::u16string& text : legendTexts)
        legend.Append(text);
    legend.Save(out);
    rg_ZhengShuShuZuLei numbers;
    for (int32_t v = 1; v <= values; ++v)
        numbers.Append(v);
    numbers.Save(out);
    CWString(u"标题").Save(out);
    out.WriteValue(int32_t{1});  // centred
    rg_KorvelZuoBiao().Save(out);
    out.WriteValue(int32_t{0});  // not busy
    CTesMem().Save(out);         // no kept picture
    out.WriteValue(int64_t{0});
    out.Flush();
    return bytes;
}

TEST_F(HostileForms, PieChartRefusesALegendShorterThanItsValues)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> legend;
        int32_t values;
    };
    const Case cases[] = {
        {"one text for forty values", {u"甲"}, 40},
        {"no text for two values", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelBingXingTuLei chart;
        ExpectRefused(chart, PieForm(c.legend, c.values));
        EXPECT_EQ(chart.GetData().Values.GetCount(), 0);
        // Shown as the main window shows its pies: the mouse over the legend, a resize, new data.
        ASSERT_TRUE(chart.CreateIn(*form_, 0, 0, 600, 420));
        Pump();
        chart.RedrawAt(20, 47);
        chart.Move(0, 0, 500, 400);
        rg_ZhengShuShuZuLei values;
        values.AppendValues(3, 4);
        rg_WenBenShuZuLei legend;
        rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
        chart.Draw(CWString(u"占比"), legend, values, none, -1);
        ASSERT_TRUE(PumpUntil([&] { return !chart.IsAnimating(); }));
        chart.RedrawAt(20, 47);
        EXPECT_EQ(chart.GetHoveredSlice(), 1);
        PaintAll();
    }
    // The same form with a text for every value loads.
    rg_KorvelBingXingTuLei whole;
    EXPECT_TRUE(LoadFromBytes(whole, PieForm({u"甲", u"乙"}, 2)));
    EXPECT_EQ(whole.GetData().Legend.GetCount(), 2);
}

// --- thread pool ----------------------------------------------------------------------------------

// A pool's form with the given number of entries in each of its job lists: the three integer
// lists of a job, then its three text lists.
CTesMem PoolForm(const std::vector<int>& numberEntries, const std::vector<int>& textEntries, int extraBytes = 0)
{
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    out.WriteValue(int32_t{1});  // target
    out.WriteValue(int32_t{0});  // running
    rg_ChangZhengShuShuZuLei().Save(out);  // the list without a user
    for (int entries : numberEntries) {
        CTesMem list;
        for (int i = 0; i < entries; ++i)
            list.AppendValue(int64_t{i});
        for (int i = 0; i < extraBytes; ++i)
            list.AppendValue(uint8_t{0});
        list.Save(out);
    }
    for (int entries : textEntries) {
        rg_WenBenShuZuLei list;
        for (int i = 0; i < entries; ++i)
            list.Append(u"文");
        list.Save(out);
    }
    out.WriteValue(int32_t{0});  // busy
    out.Flush();
    return bytes;
}

class TaskCounter : public CTesObject, public CTesEventReceiver {
public:
    ~TaskCounter() override { UnbindEvents(); }
    int32_t OnTask(CTesObject*, intptr_t, intptr_t, intptr_t, const CWString&, const CWString&, const CWString&)
    {
        ++tasks;
        return 0;
    }
    std::atomic<int> tasks{0};
};

TEST_F(HostileForms, ThreadPoolRefusesJobListsOfOtherLengths)
{
    struct Case {
        const char* name;
        std::vector<int> numbers;
        std::vector<int> texts;
        int extraBytes;
    };
    const Case cases[] = {
        {"one entry in the second list only", {1, 0, 0}, {0, 0, 0}, 0},
        {"texts without integers", {0, 0, 0}, {2, 2, 2}, 0},
        {"one text list short", {2, 2, 2}, {2, 1, 2}, 0},
        {"integer lists ending inside an entry", {1, 1, 1}, {1, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCounter counter;
        rg_KorvelXianChengChiLei pool;
        pool.EventTask.Bind<&TaskCounter::OnTask>(counter);
        ExpectRefused(pool, PoolForm(c.numbers, c.texts, c.extraBytes));
        EXPECT_EQ(pool.GetWaitingJobCount(), 0);
        EXPECT_EQ(pool.GetTargetCount(), 0);
        // Run as the main window runs its pool, with one job.
        pool.AddJob(1, 2, 3, u"a", u"b", u"c");
        pool.SetTargetCount(1);
        ASSERT_TRUE(pool.StartWorkers());
        EXPECT_TRUE(PumpUntil([&] { return counter.tasks.load() == 1; }));
        EXPECT_EQ(pool.GetWaitingJobCount(), 0);
    }
    // Lists of one length load, and their jobs run.
    TaskCounter counter;
    rg_KorvelXianChengChiLei pool;
    pool.EventTask.Bind<&TaskCounter::OnTask>(counter);
    ASSERT_TRUE(LoadFromBytes(pool, PoolForm({2, 2, 2}, {2, 2, 2})));
    EXPECT_EQ(pool.GetWaitingJobCount(), 2);
    ASSERT_TRUE(pool.StartWorkers());
    EXPECT_TRUE(PumpUntil([&] { return counter.tasks.load() == 2; }));
}

// --- line reader ---------------------------------------------------------------------------------

// The form of a reader with its fields written as they are: Save writes the positions as the
// reader reads its text, so a form like this comes only from elsewhere.
CTesMem ReaderFormAsIs(const std::function<void(rg_KorvelDouRuYiHangLei&)>& change)
{
    rg_KorvelDouRuYiHangLei reader;
    change(reader);
    CTesMem bytes;
    MemorySink sink(bytes);
    OutStream out(sink);
    out.WriteValue(static_cast<int32_t>(reader.Position));
    reader.Text.Save(out);
    reader.LineBreak.Save(out);
    out.WriteValue(static_cast<int32_t>(reader.LastIndex));
    out.WriteValue(reader.BreakLength);
    out.Flush();
    return bytes;
}

TEST_F(HostileForms, LineReaderRefusesPositionsOutsideItsText)
{
    auto prepared = [](rg_KorvelDouRuYiHangLei& r) {
        r.Text = CWString(u"ab\ncd");
        r.SetText();
    };
    const Hostile<rg_KorvelDouRuYiHangLei> cases[] = {
        {"last index at the length", [&](auto& r) { prepared(r); r.LastIndex = 5; }},
        {"last index past the length", [&](auto& r) { prepared(r); r.LastIndex = 1000; }},
        {"last index before -1", [&](auto& r) { prepared(r); r.LastIndex = -2; }},
        {"negative break length", [&](auto& r) { prepared(r); r.BreakLength = -1; }},
        {"break length not the break's", [&](auto& r) { prepared(r); r.BreakLength = 3; }},
        {"position before the start", [&](auto& r) { prepared(r); r.Position = -1; }},
        {"position past the last break", [&](auto& r) { prepared(r); r.Position = 7; }},
        {"last index without a text", [](auto& r) { r.LastIndex = 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rg_KorvelDouRuYiHangLei reader;
        ExpectRefused(reader, ReaderFormAsIs(c.change));
        EXPECT_TRUE(reader.Equals(rg_KorvelDouRuYiHangLei()));
        // Read as the import reads a log.
        reader.Text = CWString(u"x\r\ny");
        reader.SetText();
        std::vector<std::u16string> lines;
        CWString line;
        while (!reader.IsAtEnd() && lines.size() < 10) {
            reader.ReadLine(line);
            lines.emplace_back(line.View());
        }
        EXPECT_EQ(lines, (std::vector<std::u16string>{u"x", u"y"}));
    }
    // Forms the reader itself leaves load: new, prepared, part read, read to the end.
    rg_KorvelDouRuYiHangLei reader;
    std::vector<CTesMem> forms{Saved(reader)};
    prepared(reader);
    forms.push_back(Saved(reader));
    CWString line;
    while (!reader.IsAtEnd()) {
        reader.ReadLine(line);
        forms.push_back(Saved(reader));
    }
    for (const CTesMem& form : forms) {
        rg_KorvelDouRuYiHangLei loaded;
        EXPECT_TRUE(LoadFromBytes(loaded, form));
    }
}

}  // namespace
