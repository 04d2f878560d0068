// The window components that copy their windows' settings and their children's, in one table: a
// component with non-default members, most of them made by real use of its window, is copied by
// its copy constructor, by Clone, by assignment onto a new object and onto one that has windows of
// its own, and by assignment to itself; each copy is compared with the source. No copy shares a
// window of the source or is bound to its events, a component assigned to keeps its own windows,
// and every copy stays whole once the source is gone: it makes windows of its own and lives on.
//
// Adding a class: append a CopyRow to CopyRows() with the source, a target with windows, the
// component and its children, and the comparison.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"
#include "base/win_form.h"
#include "brandstrip/brand_strip.h"
#include "brandstrip/maker_addresses.h"
#include "controls/colour_chooser.h"
#include "controls/drop_down_box.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "drawing/button.h"
#include "drawing/scaled_ui_fixture.h"
#include "engine/share_counters.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "statistics_columns.h"
#include "timed_steps.h"
#include "support/stream_round_trip.h"
#include "support/test_input.h"
#include "temporary_folder.h"

namespace {

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;
using rg_tessur_app::rg_JingXiTongJiLei;
using rg_tessur_app::rg_ZhuChuangKouLei;

// What the rows use: a shown form to put components in, a folder for the files they write, and a
// main grid with its column record for the statistics panels.
struct CopyUse {
    // CopyUse owns nothing: the fixture's Use builds a new one for each row from the form and its
    // own members, so all four must outlive every object a row makes.
    CTesWinForm& form;
    apptest::TemporaryFolder& folder;
    // The fixture's grid, filled by AddStatisticsColumns and AddStatisticsRows in SetUp;
    // SetPanelSources hands it and the column record to each statistics panel, whether source,
    // target or copy.
    rg_KorvelChaoLieKuang& mainGrid;
    rg_tessur_app::rg_LieSuoYinLei& columns;
};

using Controls = std::vector<const CTesWinControl*>;

// One class. `controls` lists the component and the children whose windows copies must not
// share; `compare` is given the source and a copy of it; `unboundInCopy` the slots that only the
// component's window binds, which a copy without window must have unbound; `create` makes the
// windows of a copy whose source is gone.
struct CopyRow {
    // Given to SCOPED_TRACE in the test, so any failure names the class it came from.
    std::string name;
    // Builds a component with non-default settings and a live window in the form; the test asserts
    // the window exists before copying anything.
    std::function<TesPtr<CTesWinControl>(CopyUse&)> makeSource;
    // Builds the target that Assign writes onto; its windows and bindings are read before the
    // assignment and must be the same afterwards.
    std::function<TesPtr<CTesWinControl>(CopyUse&)> makeWithWindows;
    // The order matters: WindowsOf keeps it, and the window lists of one object before and after
    // an assignment are compared element by element.
    std::function<Controls(const CTesWinControl&)> controls;
    // A void function, so an ASSERT inside it ends only that comparison, not the test.
    std::function<void(const CTesWinControl& source, const CTesWinControl& copy)> compare;
    // Returns IsBound for a few slots; every copy without windows must return all false, while the
    // target with windows must return what the source returned.
    std::function<std::vector<bool>(CTesWinControl& copy)> boundInCopy;
    // Called on the clone after the source is destroyed; returns true only when the clone made its
    // windows and its copied state still holds.
    std::function<bool(CTesWinControl& copy, CopyUse&)> create;
};

// Turns typed row functions into the type-erased CopyRow; each static_cast assumes the object
// passed in is a T, as the makers return T and the copies come from Clone or NewInstance of a T.
template <class T>
CopyRow Row(std::string name, std::function<TesPtr<T>(CopyUse&)> makeSource, std::function<TesPtr<T>(CopyUse&)> makeWithWindows,
            std::function<Controls(const T&)> controls, std::function<void(const T&, const T&)> compare,
            std::function<std::vector<bool>(T&)> boundInCopy, std::function<bool(T&, CopyUse&)> create)
{
    // Each lambda captures its typed function by value, so the row stays usable after Row returns.
    return CopyRow{
        std::move(name),
        [makeSource](CopyUse& use) { return TesPtr<CTesWinControl>(makeSource(use)); },
        [makeWithWindows](CopyUse& use) { return TesPtr<CTesWinControl>(makeWithWindows(use)); },
        [controls](const CTesWinControl& object) { return controls(static_cast<const T&>(object)); },
        [compare](const CTesWinControl& source, const CTesWinControl& copy) {
            compare(static_cast<const T&>(source), static_cast<const T&>(copy));
        },
        [boundInCopy](CTesWinControl& copy) { return boundInCopy(static_cast<T&>(copy)); },
        [create](CTesWinControl& copy, CopyUse& use) { return create(static_cast<T&>(copy), use); }};
}

// Runs queued window messages, so window creation, layout and posted events have taken effect
// before anything is checked.
void Pump()
{
    uitest::PumpMessages();
}

// Copies the view into an owning std::u16string, which gtest can compare and print.
std::u16string Text(const CWString& text)
{
    return std::u16string(text.View());
}

// The control's own text, as returned by GetText.
std::u16string Text(const CTesWinControl& control)
{
    return Text(control.GetText());
}

// The window's own visible bit (its parent may hide it meanwhile).
bool VisibleBit(const CTesWinControl& control)
{
    // IsVisible can report false while a parent is hidden, so the WS_VISIBLE flag read from the
    // window's style decides as well; without a window only IsVisible counts.
    return control.IsVisible() || (control.HasWindow() && (plat::GetWindowLongPtr(control.GetWindow(), plat::GWL_STYLE) &
                                                           plat::WS_VISIBLE) != 0);
}

// The settings every window base has; the rows set them off their defaults on the source.
void MarkBase(CTesWinControl& control, int64_t tag)
{
    // Each row passes a different tag, so a copy that kept the default tag fails CompareBase.
    control.SetTag(tag);
    control.SpareText = CWString(u"备注");
    control.SetTooltip(u"说明");
}

// The text and font text are not set by MarkBase; they come from each row's own setup or from
// defaults, and must match all the same.
void CompareBase(const CTesWinControl& source, const CTesWinControl& copy)
{
    EXPECT_EQ(copy.GetTag(), source.GetTag());
    EXPECT_EQ(Text(copy.SpareText), Text(source.SpareText));
    EXPECT_EQ(Text(copy.GetTooltip()), Text(source.GetTooltip()));
    EXPECT_EQ(Text(copy), Text(source));
    EXPECT_EQ(Text(copy.GetFontText()), Text(source.GetFontText()));
}

// --- grid ----------------------------------------------------------------------------------

// A grid in the form with columns, rows past its height, a selection and settings of its own.
TesPtr<rg_KorvelChaoLieKuang> GridWithRows(CopyUse& use)
{
    // The same steps run for a grid built any other way; only the source takes MarkBase and these
    // settings.
    auto grid = TesCreate<rg_KorvelChaoLieKuang>();
    MarkBase(*grid, 41);
    // Set before CreateIn, so the window is created with this colour.
    grid->SetBackColor(0x0A0B0C);
    EXPECT_TRUE(grid->CreateIn(use.form, 0, 0, 300, 200, 7));
    grid->AddColumn(CWString(u"日期"), 90, -1);
    grid->AddColumn(CWString(u"网址"), 400, -1);
    // Forty rows are more than the 200-pixel-high window shows, so the vertical bar has a range.
    // For row 3 the cells are the number's text and "/page3.html".
    for (int row = 0; row < 40; ++row) {
        const std::u16string number = std::u16string(CWString(row).View());
        const std::u16string url = u"/page" + number + u".html";
        // The views point into number and url, which live until the end of this pass, after
        // InsertRow has returned.
        const std::u16string_view cells[] = {number, url};
        grid->InsertRow(-1, u"", 0, -1, std::span<const std::u16string_view>(cells), false, false);
    }
    // These settings are made after the rows, so the copy has to carry state that changed after
    // the window existed.
    grid->SelectionBackColor = 0x123456;
    grid->RowSpacing = 3;
    grid->EditEnabled = 1;
    grid->MultiSelect = 1;
    // Row 2 is both current and selected; CompareGrids checks both on every copy.
    grid->CurrentRow = 2;
    grid->SelectedRows.Append(2);
    // Relayout followed by Pump fixes VisibleRowCount and the bars for the 300x200 window before
    // any copy is taken.
    grid->Relayout(0, 0);
    Pump();
    return grid;
}

TesPtr<rg_KorvelChaoLieKuang> GridInForm(CopyUse& use)
{
    // Its 120x90 window is smaller than the source's, so after Assign it counts fewer visible
    // rows; CompareGrids relies on this with EXPECT_LT.
    auto grid = TesCreate<rg_KorvelChaoLieKuang>();
    EXPECT_TRUE(grid->CreateIn(use.form, 10, 10, 120, 90, 8));
    Pump();
    return grid;
}

Controls GridControls(const rg_KorvelChaoLieKuang& g)
{
    // The timers are listed with the panels and bars; WindowsOf takes whatever GetWindow returns
    // for each, so none of them may share a handle with the source.
    return {&g, &g.EditBox, &g.VerticalBar, &g.VerticalBar.Face, &g.HorizontalBar, &g.HorizontalBarBackdrop,
            &g.VerticalBarBackdrop, &g.HeaderPanel, &g.HeaderHoverTimer, &g.ResizeTimer, &g.DragScrollTimer,
            &g.BodyPanel, &g.BodyBoard};
}

void CompareGrids(const rg_KorvelChaoLieKuang& s, const rg_KorvelChaoLieKuang& c)
{
    CompareBase(s, c);
    EXPECT_EQ(c.GetBackColor(), s.GetBackColor());
    // ASSERT, so the cell reads below never index past the copy's end.
    ASSERT_EQ(c.GetColumnCount(), s.GetColumnCount());
    ASSERT_EQ(c.GetRowCount(), s.GetRowCount());
    // The first, a middle and the last row; with 40 rows that means rows 0, 17 and 39, and column
    // 1 holds, for example, "/page17.html".
    for (int64_t row : {int64_t{0}, int64_t{17}, s.GetRowCount() - 1})
        EXPECT_EQ(Text(c.GetCellText(row, 1)), Text(s.GetCellText(row, 1)));
    EXPECT_EQ(c.SelectionBackColor, s.SelectionBackColor);
    EXPECT_EQ(c.RowSpacing, s.RowSpacing);
    EXPECT_EQ(c.EditEnabled, s.EditEnabled);
    EXPECT_EQ(c.MultiSelect, s.MultiSelect);
    EXPECT_EQ(c.CurrentRow, s.CurrentRow);
    EXPECT_TRUE(c.SelectedRows.Equals(s.SelectedRows));
    EXPECT_EQ(c.RowHeight, s.RowHeight);
    // The children's settings, as the source's window made them; a grid with windows of its own
    // lays the rows out in them.
    EXPECT_EQ(c.VerticalBar.Vertical, s.VerticalBar.Vertical);
    // Only the target with windows has a window at this point; its smaller window shows fewer
    // rows, while copies without windows keep the source's bar maximum.
    if (c.HasWindow())
        EXPECT_LT(c.VisibleRowCount, s.VisibleRowCount) << "the rows are counted in the copy's smaller window";
    else
        EXPECT_EQ(c.VerticalBar.Maximum, s.VerticalBar.Maximum);
    EXPECT_EQ(c.HorizontalBar.Step, s.HorizontalBar.Step);
    EXPECT_EQ(Text(c.BodyPanel.GetFontText()), Text(s.BodyPanel.GetFontText()));
    EXPECT_EQ(c.BodyPanel.GetBackColor(), s.BodyPanel.GetBackColor());
    EXPECT_EQ(c.HeaderPanel.GetAutoRedraw(), s.HeaderPanel.GetAutoRedraw());
    EXPECT_EQ(VisibleBit(c.BodyBoard), VisibleBit(s.BodyBoard));
    EXPECT_EQ(VisibleBit(c.VerticalBar), VisibleBit(s.VerticalBar));
}

std::vector<bool> GridBindings(rg_KorvelChaoLieKuang& g)
{
    // Captured from the source before any copy is made, and compared against each copy afterwards.
    return {g.EventSized.IsBound(), g.BodyPanel.EventLeftDown.IsBound(), g.VerticalBar.PositionChanged.IsBound(),
            g.ResizeTimer.EventTick.IsBound()};
}

bool CreateGrid(rg_KorvelChaoLieKuang& grid, CopyUse& use)
{
    // The same 300x200 size as the source, so layout in the new window can show rows.
    if (!grid.CreateIn(use.form, 0, 0, 300, 200, 9))
        return false;
    Pump();
    // Layout runs after the pump so that the new body panel exists; success needs that panel's
    // window and at least one visible row.
    grid.Relayout(0, 0);
    Pump();
    return grid.BodyPanel.HasWindow() && grid.VisibleRowCount > 0;
}

// --- colour chooser ----------------------------------------------------------------------------

// A chooser opened by the form, after hovering a cell, pinning it and moving the slider to its
// last position.
TesPtr<rg_KorvelYanSeXuanZeChuangKouLei> UsedChooser(CopyUse& use)
{
    auto chooser = TesCreate<rg_KorvelYanSeXuanZeChuangKouLei>();
    MarkBase(*chooser, 5);
    // Opens the chooser over the form with a starting colour; later steps need its Spectrum and
    // Slider windows to exist.
    EXPECT_TRUE(chooser->OpenPopup(use.form.GetWindow(), 0x336699));
    Pump();
    // The centre of cell (7, 11), given in the Spectrum board's coordinates, is where the mouse is
    // moved and pressed.
    const auto cell = chooser->CellRect(7, 11);
    plat::HWND board = chooser->Spectrum.GetWindow();
    const int x = cell.left + cell.width / 2;
    const int y = cell.top + cell.height / 2;
    plat::SimulateMouse(board, plat::MouseAction::Move, x, y, 0);
    plat::SimulateMouse(board, plat::MouseAction::Press, x, y, plat::VK_RBUTTON);
    plat::SimulateMouse(board, plat::MouseAction::Release, x, y, plat::VK_RBUTTON);
    Pump();
    plat::HWND slider = chooser->Slider.Face.GetWindow();
    // Three pixels inside the slider's right edge, which puts the slider at its last position.
    const int end = chooser->Slider.GetClientWidth() - 3;
    plat::SimulateMouse(slider, plat::MouseAction::Press, end, 5, plat::VK_RBUTTON);
    plat::SimulateMouse(slider, plat::MouseAction::Release, end, 5, plat::VK_RBUTTON);
    Pump();
    EXPECT_TRUE(chooser->IsPinned());
    // The slider's end gives saturation 0; CreateChooser expects that value to survive opening the
    // copy with another colour.
    EXPECT_EQ(chooser->GetSaturation(), 0);
    return chooser;
}

// A chooser whose window exists, hidden: it takes no activation from the open one.
TesPtr<rg_KorvelYanSeXuanZeChuangKouLei> HiddenChooser(CopyUse&)
{
    auto chooser = TesCreate<rg_KorvelYanSeXuanZeChuangKouLei>();
    // Create rather than OpenPopup: the window exists, so Assign has windows to keep, but the
    // chooser is not opened over the form.
    EXPECT_TRUE(chooser->Create());
    Pump();
    return chooser;
}

Controls ChooserControls(const rg_KorvelYanSeXuanZeChuangKouLei& c)
{
    // Only the first arrow is listed; CompareChoosers checks the fifth arrow's settings and where
    // both arrows point.
    return {&c,         &c.RField, &c.Surface, &c.HexField, &c.DecimalField, &c.Bar,
            &c.Slider,  &c.Slider.Board, &c.HintTimer, &c.Frame, &c.Arrows[0], &c.Spectrum};
}

void CompareChoosers(const rg_KorvelYanSeXuanZeChuangKouLei& s, const rg_KorvelYanSeXuanZeChuangKouLei& c)
{
    CompareBase(s, c);
    // Border style 0 and no control box are expected on every copy whatever the source held.
    EXPECT_EQ(c.GetBorderStyle(), 0);
    EXPECT_FALSE(c.GetControlBox());
    EXPECT_EQ(c.GetSaturation(), s.GetSaturation());
    EXPECT_EQ(c.IsPinned(), s.IsPinned());
    EXPECT_EQ(c.GetResultColour(), s.GetResultColour());
    EXPECT_EQ(c.GetCurrentEsl(), s.GetCurrentEsl());
    using Pair = std::pair<const CTesWinControl*, const CTesWinControl*>;
    // Each field pair is compared on text, font and tooltip.
    for (auto [mine, theirs] : {Pair{&c.RField, &s.RField}, Pair{&c.HexField, &s.HexField},
                                Pair{&c.DecimalField, &s.DecimalField}, Pair{&c.LField, &s.LField}}) {
        EXPECT_EQ(Text(*mine), Text(*theirs));
        EXPECT_EQ(Text(mine->GetFontText()), Text(theirs->GetFontText()));
        EXPECT_EQ(Text(mine->GetTooltip()), Text(theirs->GetTooltip()));
    }
    EXPECT_EQ(Text(c.Bar), Text(s.Bar));
    EXPECT_EQ(c.Bar.GetBackColor(), s.Bar.GetBackColor());
    // The label's text is fixed; it is checked against a literal, not against the source.
    EXPECT_EQ(Text(c.RgbLabel), u"RGB：");
    EXPECT_EQ(c.Slider.Position, s.Slider.Position);
    EXPECT_EQ(c.Slider.Maximum, s.Slider.Maximum);
    EXPECT_EQ(c.Slider.Step, s.Slider.Step);
    EXPECT_EQ(c.Arrows[4].Maximum, s.Arrows[4].Maximum);
    // The arrows step the copy's own fields.
    EXPECT_EQ(c.Arrows[0].Buddy, &c.RField);
    EXPECT_EQ(c.Arrows[4].Buddy, &c.SField);
}

std::vector<bool> ChooserBindings(rg_KorvelYanSeXuanZeChuangKouLei& c)
{
    // Returns the deactivation event and three child slots, the same four for the source and every
    // copy.
    return {c.EventDeactivated.IsBound(), c.Spectrum.EventMouseMove.IsBound(), c.Slider.PositionChanged.IsBound(),
            c.HintTimer.EventTick.IsBound()};
}

bool CreateChooser(rg_KorvelYanSeXuanZeChuangKouLei& chooser, CopyUse& use)
{
    // Opens with a colour different from the source's; the check below then needs the copied pin,
    // saturation and slider position to hold, not the ones that colour alone would give.
    if (!chooser.OpenPopup(use.form.GetWindow(), 0x102030))
        return false;
    Pump();
    // The copied saturation and pin hold.
    return chooser.Spectrum.HasWindow() && Text(chooser.HexField).size() == 7 && chooser.IsPinned() &&
           chooser.GetSaturation() == 0 && chooser.Slider.Position == 241;
}

// --- drop-down box -----------------------------------------------------------------------------

TesPtr<rg_KorvelZuGeKuang1> BoxWithItems(CopyUse& use)
{
    auto box = TesCreate<rg_KorvelZuGeKuang1>();
    MarkBase(*box, 12);
    box->SetCaption(u"网站首页地址");
    // Mode is set before the window is created, so it is part of what the source was built with.
    box->Mode = 1;
    // Two items separated by CRLF; CompareBoxes expects ItemCount 2 on every copy.
    box->SetItemsText(u"https://a.example\r\nhttps://b.example");
    box->HoverTracker.WidthMargin = 4;
    EXPECT_TRUE(box->CreateIn(use.form, 0, 0, 250, 30, 11));
    Pump();
    // Set after creation and not one of the items, so the copy has to carry typed text rather than
    // pick it from the list.
    box->SetText(u"https://c.example");
    Pump();
    return box;
}

TesPtr<rg_KorvelZuGeKuang1> BoxInForm(CopyUse& use)
{
    auto box = TesCreate<rg_KorvelZuGeKuang1>();
    // Placed below the source at y 40 so the two windows do not overlap in the form.
    EXPECT_TRUE(box->CreateIn(use.form, 0, 40, 200, 30, 12));
    Pump();
    return box;
}

Controls BoxControls(const rg_KorvelZuGeKuang1& b)
{
    return {&b, &b.EditField, &b.Board, &b.Face, &b.PollTimer};
}

void CompareBoxes(const rg_KorvelZuGeKuang1& s, const rg_KorvelZuGeKuang1& c)
{
    CompareBase(s, c);
    EXPECT_EQ(Text(c.Caption), Text(s.Caption));
    EXPECT_EQ(c.Mode, s.Mode);
    // Fixed at 2 from the items text, not read from the source.
    EXPECT_EQ(c.ItemCount(), 2);
    EXPECT_EQ(Text(c.GetText()), Text(s.GetText()));
    EXPECT_EQ(Text(c.EditField), Text(s.EditField));
    EXPECT_EQ(Text(c.EditField.GetFontText()), Text(s.EditField.GetFontText()));
    // The margin is copied, but the copy tracks no component, so it holds no pointer into the
    // source.
    EXPECT_EQ(c.HoverTracker.WidthMargin, 4);
    EXPECT_EQ(c.HoverTracker.GetTrackedComponent(), nullptr);
}

std::vector<bool> BoxBindings(rg_KorvelZuGeKuang1& b)
{
    // The sized event and two child slots that the box's own window binds.
    return {b.EventSized.IsBound(), b.Face.EventLeftDown.IsBound(), b.EditField.EventKeyDown.IsBound()};
}

bool CreateBox(rg_KorvelZuGeKuang1& box, CopyUse& use)
{
    if (!box.CreateIn(use.form, 0, 80, 250, 30, 13))
        return false;
    Pump();
    // The text typed into the source after creation must survive the copy's window creation.
    return box.GetText().View() == u"https://c.example";
}

// --- button ------------------------------------------------------------------------------------

TesPtr<rg_KorvelAnNiu1> ButtonWithImage(CopyUse& use)
{
    auto button = TesCreate<rg_KorvelAnNiu1>();
    MarkBase(*button, 14);
    // The caption is set before creation; the font is set after creation, so it is state that
    // changed on a live window.
    button->Caption = CWString(u"导出");
    EXPECT_TRUE(button->CreateIn(use.form, 0, 0, 160, 64, 41));
    Pump();
    button->SetFont(u"微软雅黑, 16, 1, 0, 0, 0, 0", false, false);
    // Loads the image from a resource; copies share or re-render it, depending on whether they
    // have a window.
    button->SetImageFromResource(502);
    button->Gap = 9;
    // Only entry 2 is changed, and CompareButtons checks only that entry.
    button->BackColors[2] = 0x010203;
    return button;
}

TesPtr<rg_KorvelAnNiu1> ButtonInForm(CopyUse& use)
{
    auto button = TesCreate<rg_KorvelAnNiu1>();
    // Placed to the right of the source at x 200.
    EXPECT_TRUE(button->CreateIn(use.form, 200, 0, 120, 40, 42));
    Pump();
    return button;
}

Controls ButtonControls(const rg_KorvelAnNiu1& b)
{
    // The button and its two inner children, whose windows a copy must not share.
    return {&b, &b.Board, &b.Face};
}

void CompareButtons(const rg_KorvelAnNiu1& s, const rg_KorvelAnNiu1& c)
{
    CompareBase(s, c);
    EXPECT_EQ(Text(c.Caption), u"导出");
    EXPECT_EQ(Text(c.FontText), Text(s.FontText));
    EXPECT_EQ(c.Gap, 9);
    EXPECT_EQ(c.BackColors[2], 0x010203);
    // A copy without windows shares the rendered image; one with windows renders the SVG it
    // took for its own window.
    EXPECT_TRUE(c.ImageSvg[0].Equals(s.ImageSvg[0]));
    // A copy with windows renders its own image, so line height and width must match; a copy
    // without windows keeps the source's image handle.
    if (c.HasWindow()) {
        EXPECT_EQ(c.LineHeight, s.LineHeight);
        EXPECT_EQ(c.Images[0].GetWidth(), s.Images[0].GetWidth());
    } else {
        EXPECT_EQ(c.Images[0].GetHandle(), s.Images[0].GetHandle());
    }
    EXPECT_EQ(Text(c.Board.GetFontText()), Text(s.Board.GetFontText()));
    EXPECT_EQ(c.Board.GetAutoRedraw(), s.Board.GetAutoRedraw());
}

std::vector<bool> ButtonBindings(rg_KorvelAnNiu1& b)
{
    return {b.EventSized.IsBound(), b.Face.EventLeftDown.IsBound(), b.Face.EventKeyDown.IsBound()};
}

bool CreateButton(rg_KorvelAnNiu1& button, CopyUse& use)
{
    if (!button.CreateIn(use.form, 0, 100, 160, 64, 43))
        return false;
    Pump();
    // The face window must exist and the caption must be the copied one.
    return button.Face.HasWindow() && button.Caption.View() == u"导出";
}

// --- tab strip ---------------------------------------------------------------------------------

TesPtr<rg_KorvelXuanZeGa3> StripWithTabs(CopyUse& use)
{
    auto strip = TesCreate<rg_KorvelXuanZeGa3>();
    MarkBase(*strip, 15);
    // Three tabs separated by '|'; CompareTabStrips expects three tab buttons built from this
    // text.
    strip->TabsText = CWString(u"甲|乙|丙");
    strip->TabMargin = 8;
    EXPECT_TRUE(strip->CreateIn(use.form, 0, 0, 400, 50, 51));
    Pump();
    // Chosen after creation, so tab 1 is checked and every copy must keep it as current.
    strip->SetCurrentTab(1);
    Pump();
    return strip;
}

TesPtr<rg_KorvelXuanZeGa3> TwoTabsInForm(CopyUse& use)
{
    auto strip = TesCreate<rg_KorvelXuanZeGa3>();
    // Two tabs, fewer than the source has, so Assign must rebuild the buttons rather than reuse
    // them.
    strip->TabsText = CWString(u"一|二");
    EXPECT_TRUE(strip->CreateIn(use.form, 0, 60, 300, 50, 52));
    Pump();
    return strip;
}

// The tab buttons are made again with the tabs; CompareTabStrips looks at their windows.
Controls TabStripControls(const rg_KorvelXuanZeGa3& t)
{
    // The tab buttons are left out because they are rebuilt; their windows are checked in
    // CompareTabStrips.
    return {&t, &t.BottomLine, &t.Meter, &t.FrameBottom, &t.FrameLeft, &t.FrameRight};
}

void CompareTabStrips(const rg_KorvelXuanZeGa3& s, const rg_KorvelXuanZeGa3& c)
{
    CompareBase(s, c);
    EXPECT_EQ(Text(c.TabsText), u"甲|乙|丙");
    EXPECT_EQ(c.TabMargin, 8);
    EXPECT_EQ(c.CurrentTab, 1);
    EXPECT_EQ(c.BottomLine.GetBackColor(), s.BottomLine.GetBackColor());
    // ASSERT, so GetTab in the loop is never asked for a missing index.
    ASSERT_EQ(c.GetTabCount(), 3);
    for (int32_t i = 0; i < c.GetTabCount(); ++i) {
        SCOPED_TRACE(i);
        rg_KorvelAnNiu1& tab = *c.GetTab(i);
        EXPECT_EQ(Text(tab.Caption), Text(s.GetTab(i)->Caption));
        // A tab's tag is its index.
        EXPECT_EQ(tab.GetTag(), i);
        // Only index 1 is checked, matching SetCurrentTab(1) on the source.
        EXPECT_EQ(tab.Checked, i == 1 ? 1 : 0);
        // A strip that has a window shows tabs of its own and hears their clicks.
        EXPECT_EQ(tab.HasWindow(), c.HasWindow());
        // A copy without windows gives a null handle here, and the target's rebuilt tabs have
        // handles of their own; either way none is the source's.
        EXPECT_NE(tab.GetWindow(), s.GetTab(i)->GetWindow());
        // Clicks are bound only when the strip itself has a window.
        EXPECT_EQ(tab.Clicked.IsBound(), c.HasWindow());
    }
}

std::vector<bool> TabStripBindings(rg_KorvelXuanZeGa3& t)
{
    // The strip's sized and shown events and the bottom line's focus slot.
    return {t.EventSized.IsBound(), t.EventShown.IsBound(), t.BottomLine.EventFocusGained.IsBound()};
}

bool CreateTabStrip(rg_KorvelXuanZeGa3& strip, CopyUse& use)
{
    if (!strip.CreateIn(use.form, 0, 120, 400, 50, 53))
        return false;
    Pump();
    // All three copied tabs must be rebuilt with windows, the third one included, and tab 1 still
    // checked.
    return strip.GetTabCount() == 3 && strip.GetTab(2)->HasWindow() && strip.GetTab(1)->Checked == 1;
}

// --- pie chart ---------------------------------------------------------------------------------

// A chart in the form with three slices, copied while their animation runs.
TesPtr<rg_KorvelBingXingTuLei> AnimatedChart(CopyUse& use)
{
    auto chart = TesCreate<rg_KorvelBingXingTuLei>();
    MarkBase(*chart, 16);
    // Set before creation, and expected unchanged on every copy.
    chart->LayoutMode = rg_KorvelBingXingTuLei::kRingRight;
    EXPECT_TRUE(chart->CreateIn(use.form, 0, 0, 300, 200, 61));
    Pump();
    // A legend of three names and values 5, 3 and 2; CreateChart later expects three values.
    rg_tessur_base::rg_WenBenShuZuLei legend;
    for (const char16_t* name : {u"甲", u"乙", u"丙"})
        legend.Append(name);
    rg_tessur_base::rg_ZhengShuShuZuLei values;
    values.AppendValues(5, 3, 2);
    // An absent coordinate is passed for Draw's coordinate parameter.
    rg_Korvel_MingLingJi::rg_KorvelZuoBiao none = TesAbsent<rg_Korvel_MingLingJi::rg_KorvelZuoBiao>();
    chart->Draw(CWString(u"份额"), legend, values, none, -1);
    // Draw starts an animation that is still running on return, so the copies are taken while it
    // runs.
    EXPECT_TRUE(chart->IsAnimating());
    return chart;
}

TesPtr<rg_KorvelBingXingTuLei> ChartInForm(CopyUse& use)
{
    auto chart = TesCreate<rg_KorvelBingXingTuLei>();
    // Placed at x 310, to the right of the source, with its own size.
    EXPECT_TRUE(chart->CreateIn(use.form, 310, 0, 200, 150, 62));
    Pump();
    return chart;
}

Controls ChartControls(const rg_KorvelBingXingTuLei& c)
{
    // The chart and both of its panels.
    return {&c, &c.ChartPanel, &c.SparePanel};
}

void CompareCharts(const rg_KorvelBingXingTuLei& s, const rg_KorvelBingXingTuLei& c)
{
    CompareBase(s, c);
    EXPECT_EQ(c.LayoutMode, rg_KorvelBingXingTuLei::kRingRight);
    EXPECT_EQ(Text(c.GetData().Title), u"份额");
    // Equals compares the values and the legend of the copy with those of the source.
    EXPECT_TRUE(c.GetData().Values.Equals(s.GetData().Values));
    EXPECT_TRUE(c.GetData().Legend.Equals(s.GetData().Legend));
    // A copy without a window runs no animation; one with windows draws the data it took as
    // new, as a new chart does, and so animates it.
    EXPECT_EQ(c.IsAnimating(), c.HasWindow());
    EXPECT_EQ(c.ChartPanel.GetBackColor(), s.ChartPanel.GetBackColor());
    EXPECT_EQ(c.ChartPanel.GetAutoRedraw(), s.ChartPanel.GetAutoRedraw());
    // The spare panel's own visible flag must match, whatever its parent shows.
    EXPECT_EQ(VisibleBit(c.SparePanel), VisibleBit(s.SparePanel));
}

std::vector<bool> ChartBindings(rg_KorvelBingXingTuLei& c)
{
    // The sized event and two chart-panel slots, which only the chart's window binds.
    return {c.EventSized.IsBound(), c.ChartPanel.EventMouseMove.IsBound(), c.ChartPanel.EventFilesDropped.IsBound()};
}

bool CreateChart(rg_KorvelBingXingTuLei& chart, CopyUse& use)
{
    if (!chart.CreateIn(use.form, 0, 220, 300, 200, 63))
        return false;
    Pump();
    // The chart-panel window must exist and the three copied values must still be present.
    return chart.ChartPanel.HasWindow() && chart.GetData().Values.GetCount() == 3;
}

// --- brand strip -------------------------------------------------------------------------------

TesPtr<rg_KorvelPinPaiHengFuLei1> StripWithoutProductPage(CopyUse& use)
{
    auto strip = TesCreate<rg_KorvelPinPaiHengFuLei1>();
    MarkBase(*strip, 9);
    strip->FetchDelaySeconds = 0;  // no news fetch
    // With this product-page link set, CompareStrips expects the product-page link and its icon
    // button to be hidden on every copy.
    strip->SetProductPageLink(u"-1");
    // Built at 1086x73, the width that CreateStrip uses again for the clone.
    EXPECT_TRUE(strip->CreateInDesign(use.form, 0, 0, 1086, 73, 21));
    Pump();
    // A period of 0 is set after creation; every copy must report 0.
    strip->ScrollTimer.SetPeriod(0);
    strip->ExplanationLink.SetUrl(u"https://example.invalid/e");
    strip->NewsIconButton.Gap = 3;
    strip->SlotWidth = 80;
    // Only slot 1 is shown; SlotShown is compared as a whole.
    strip->SlotShown[1] = 1;
    // Both pointers point into the strip's own children; CompareStrips expects each copy's
    // pointers to point into that copy, not into the source.
    strip->RightLimitControl = &strip->SlotIconButtons[1];
    strip->LastSlotIconButton = &strip->SlotIconButtons[2];
    return strip;
}

TesPtr<rg_KorvelPinPaiHengFuLei1> StripInForm(CopyUse& use)
{
    auto strip = TesCreate<rg_KorvelPinPaiHengFuLei1>();
    // Also set before creation, so the target starts no fetch either.
    strip->FetchDelaySeconds = 0;
    EXPECT_TRUE(strip->CreateInDesign(use.form, 0, 100, 600, 73, 22));
    Pump();
    return strip;
}

Controls StripControls(const rg_KorvelPinPaiHengFuLei1& b)
{
    // Slot icon button 1 is listed because RightLimitControl points to it on the source.
    return {&b, &b.ProductPageLink, &b.ChatLink, &b.ScrollTimer, &b.LogoButton, &b.LogoButton.Face, &b.BottomLine,
            &b.NewsIconButton, &b.FetchTimer, &b.SlotIconButtons[1]};
}

void CompareStrips(const rg_KorvelPinPaiHengFuLei1& s, const rg_KorvelPinPaiHengFuLei1& c)
{
    CompareBase(s, c);
    // The back colour is fixed at white on every copy, not read from the source.
    EXPECT_EQ(c.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(Text(c.ProductPageUrl), u"-1");
    EXPECT_EQ(Text(c.ProductPageLink.GetUrl()), u"-1");
    EXPECT_FALSE(VisibleBit(c.ProductPageLink));
    EXPECT_FALSE(VisibleBit(c.ProductPageIconButton));
    EXPECT_EQ(Text(c.ExplanationLink.GetUrl()), u"https://example.invalid/e");
    EXPECT_EQ(Text(c.ChatLink), Text(s.ChatLink));
    EXPECT_EQ(Text(c.ChatLink.GetFontText()), Text(s.ChatLink.GetFontText()));
    EXPECT_EQ(c.ChatLink.GetNormalColor(), s.ChatLink.GetNormalColor());
    EXPECT_EQ(c.ScrollTimer.GetPeriod(), 0);
    EXPECT_EQ(c.FetchDelaySeconds, 0);
    EXPECT_EQ(c.LogoButton.HoverBrightness, s.LogoButton.HoverBrightness);
    // The logo's image handle is the same as the source's.
    EXPECT_EQ(c.LogoButton.Images[0].GetHandle(), s.LogoButton.Images[0].GetHandle());
    EXPECT_EQ(c.NewsIconButton.Gap, 3);
    // Border style 2 is expected on the bottom line whatever the source held.
    EXPECT_EQ(c.BottomLine.GetBorderStyle(), 2);
    EXPECT_EQ(c.SlotWidth, 80);
    EXPECT_EQ(c.SlotShown, s.SlotShown);
    // References to the strip's own children are the copy's own.
    EXPECT_EQ(c.RightLimitControl, &c.SlotIconButtons[1]);
    EXPECT_EQ(c.LastSlotIconButton, &c.SlotIconButtons[2]);
}

std::vector<bool> StripBindings(rg_KorvelPinPaiHengFuLei1& b)
{
    // The ready event and three child slots that only the strip's window binds.
    return {b.EventReady.IsBound(), b.ChatLink.EventLeftDown.IsBound(), b.LogoButton.Clicked.IsBound(),
            b.ScrollTimer.EventTick.IsBound()};
}

bool CreateStrip(rg_KorvelPinPaiHengFuLei1& strip, CopyUse& use)
{
    if (!strip.CreateInDesign(use.form, 0, 0, 1086, 73, 23))
        return false;
    Pump();
    // With the copied delay of 0 the created clone is not fetching, and its news link window
    // exists.
    return strip.NewsLink.HasWindow() && !strip.IsFetching();
}

// --- statistics panel --------------------------------------------------------------------------

void SetPanelSources(rg_JingXiTongJiLei& panel, CopyUse& use)
{
    // The history file lives in the test's temporary folder, so nothing is written outside it.
    panel.HistoryPath = use.folder.PathOf("IP所在地.历史记录");
    // The panel reads the fixture's main grid and column record, and gets its address from a
    // function that returns a constant.
    panel.SetSources({&use.mainGrid, &use.columns, [] { return CWString(u"https://example.invalid"); }, {}});
}

// A panel over the main grid, showing the IP view.
TesPtr<rg_JingXiTongJiLei> PanelOnIps(CopyUse& use)
{
    auto panel = TesCreate<rg_JingXiTongJiLei>();
    MarkBase(*panel, 3);
    SetPanelSources(*panel, use);
    // Entry 77 is added before creation; ComparePanels expects every copy to find it with the same
    // text.
    panel->IpLocationCache[77] = CWString(u"某地");
    EXPECT_TRUE(panel->CreateIn(use.form, 0, 0, 600, 400, 31));
    Pump();
    // Tab 2 is chosen and then computed, so the source holds statistics rows; the check below
    // needs more than one.
    panel->ViewTabs.SetCurrentTab(2);
    panel->ComputeStatistics(-1);
    Pump();
    EXPECT_GT(panel->StatsGrid.GetRowCount(), 1);
    return panel;
}

TesPtr<rg_JingXiTongJiLei> PanelInForm(CopyUse& use)
{
    auto panel = TesCreate<rg_JingXiTongJiLei>();
    SetPanelSources(*panel, use);
    // A smaller 500x300 panel that gets the same sources, so Assign lands on a panel that already
    // works.
    EXPECT_TRUE(panel->CreateIn(use.form, 0, 0, 500, 300, 32));
    Pump();
    return panel;
}

Controls PanelControls(const rg_JingXiTongJiLei& p)
{
    // The stats grid's body panel and bar are listed, because the panel's copy must not share them
    // either.
    return {&p, &p.ViewTabs, &p.SourceTabs, &p.StatsGrid, &p.StatsGrid.BodyPanel, &p.StatsGrid.VerticalBar};
}

void ComparePanels(const rg_JingXiTongJiLei& s, const rg_JingXiTongJiLei& c)
{
    CompareBase(s, c);
    EXPECT_EQ(Text(c.ViewTabs.TabsText), Text(s.ViewTabs.TabsText));
    // Fixed at 2, the tab the source chose.
    EXPECT_EQ(c.ViewTabs.CurrentTab, 2);
    // ASSERT on the count before GetTab(3) reads a tab.
    ASSERT_EQ(c.ViewTabs.GetTabCount(), s.ViewTabs.GetTabCount());
    EXPECT_EQ(c.ViewTabs.GetTab(3)->HasWindow(), c.HasWindow());
    EXPECT_EQ(Text(c.SourceTabs.TabsText), Text(s.SourceTabs.TabsText));
    EXPECT_EQ(VisibleBit(c.SourceTabs), VisibleBit(s.SourceTabs));
    // ASSERT, so cell (1, 0) exists on both.
    ASSERT_EQ(c.StatsGrid.GetRowCount(), s.StatsGrid.GetRowCount());
    EXPECT_EQ(Text(c.StatsGrid.GetCellText(1, 0)), Text(s.StatsGrid.GetCellText(1, 0)));
    EXPECT_EQ(c.StatsGrid.GetTag(), s.StatsGrid.GetTag());
    EXPECT_EQ(c.IpLocationCache.GetCount(), s.IpLocationCache.GetCount());
    // ASSERT, so the dereference below is never made on null.
    ASSERT_NE(c.IpLocationCache.Find(77), nullptr);
    EXPECT_EQ(Text(*c.IpLocationCache.Find(77)), u"某地");
    EXPECT_EQ(c.CategoryIconIds, s.CategoryIconIds);
    EXPECT_EQ(c.GridRebuilt, s.GridRebuilt);
    EXPECT_EQ(Text(c.HistoryPath), Text(s.HistoryPath));
}

std::vector<bool> PanelBindings(rg_JingXiTongJiLei& p)
{
    // The sized event, the view tabs' click slot and the stats grid's header slot.
    return {p.EventSized.IsBound(), p.ViewTabs.TabClicked.IsBound(), p.StatsGrid.HeaderClicked.IsBound()};
}

bool CreatePanel(rg_JingXiTongJiLei& panel, CopyUse& use)
{
    // Set again on the copy before creation; the ready event then computes from the main grid.
    SetPanelSources(panel, use);
    if (!panel.CreateIn(use.form, 0, 0, 600, 400, 33))
        return false;
    Pump();
    // The ready event computed the copied view from the main grid.
    return panel.ViewTabs.CurrentTab == 2 && panel.StatsGrid.GetRowCount() > 1;
}

// --- main window -------------------------------------------------------------------------------

// A main window after an import of a small log, with the statistics shown.
TesPtr<rg_ZhuChuangKouLei> ImportedWindow(CopyUse& use)
{
    auto window = TesCreate<rg_ZhuChuangKouLei>();
    MarkBase(*window, 2);
    // Create comes first, so the window's own children exist before the address and the import.
    EXPECT_TRUE(window->Create());
    Pump();
    window->HomeAddressBox.SetText(u"https://example.invalid");
    // Imports the 40-line log that WriteLog wrote in SetUp.
    window->ImportLogFile(use.folder.PathOf("access.log"));
    Pump();
    // Clicking the statistics button shows the panel; the checks below need it shown, rows present
    // and one running worker.
    window->OnButtonClick(&window->StatisticsButton);
    Pump();
    EXPECT_TRUE(window->IsStatisticsShown());
    EXPECT_GT(window->MainGrid.GetRowCount(), 0);
    EXPECT_EQ(window->ThreadPool.GetRunningCount(), 1);
    return window;
}

TesPtr<rg_ZhuChuangKouLei> WindowWithWorker(CopyUse&)
{
    auto window = TesCreate<rg_ZhuChuangKouLei>();
    // Create alone already leaves one worker running; CreateWindow checks that count on the clone.
    EXPECT_TRUE(window->Create());
    Pump();
    return window;
}

Controls WindowControls(const rg_ZhuChuangKouLei& w)
{
    // Children of children are listed as well, such as the import button's face and the brand
    // strip's chat link.
    return {&w,           &w.ImportButton,     &w.ImportButton.Face, &w.ChartButton,   &w.MainGrid,
            &w.MainGrid.BodyPanel, &w.BrandStrip, &w.BrandStrip.ChatLink, &w.HomeAddressBox,
            &w.HomeAddressBox.EditField, &w.ExportButton, &w.StatisticsButton, &w.SpiderPie};
}

void CompareWindows(const rg_ZhuChuangKouLei& s, const rg_ZhuChuangKouLei& c)
{
    CompareBase(s, c);
    // Border style 1, a max button and no close on Escape are expected on every copy.
    EXPECT_EQ(c.GetBorderStyle(), 1);
    EXPECT_TRUE(c.GetMaxButton());
    EXPECT_FALSE(c.GetCloseOnEscape());
    EXPECT_EQ(c.ImportButton.Gap, s.ImportButton.Gap);
    // IsStatisticsShown and StatisticsPanel are called on non-const objects, so both sides drop
    // const.
    auto& copy = const_cast<rg_ZhuChuangKouLei&>(c);
    auto& source = const_cast<rg_ZhuChuangKouLei&>(s);
    // A copy with windows shows captions for its own state, statistics closed and import idle;
    // copies without windows keep the source's captions.
    if (c.HasWindow()) {
        // A window's captions tell what it shows itself: its panel has no window yet.
        EXPECT_FALSE(copy.IsStatisticsShown());
        EXPECT_EQ(Text(c.StatisticsButton.Caption), rg_tessur_app::kStatisticsClosed);
        EXPECT_EQ(Text(c.ImportButton.Caption), rg_tessur_app::kImportFirstIdle);
    } else {
        EXPECT_EQ(Text(c.ImportButton), Text(s.ImportButton));
        EXPECT_EQ(Text(c.StatisticsButton.Caption), Text(s.StatisticsButton.Caption));
    }
    ASSERT_EQ(c.MainGrid.GetRowCount(), s.MainGrid.GetRowCount());
    EXPECT_EQ(Text(c.MainGrid.GetCellText(3, 2)), Text(s.MainGrid.GetCellText(3, 2)));
    EXPECT_EQ(c.MainGrid.MultiSelect, 1);
    EXPECT_EQ(Text(c.HomeAddressBox.GetText()), u"https://example.invalid");
    EXPECT_EQ(Text(c.BrandStrip.ProductPageUrl), Text(s.BrandStrip.ProductPageUrl));
    // The strip's right end is bounded by the copy's own box.
    EXPECT_EQ(c.BrandStrip.RightLimitControl, &c.HomeAddressBox);
    EXPECT_TRUE(c.Importer.ColumnIndex.Equals(s.Importer.ColumnIndex));
    EXPECT_EQ(c.Importer.FormatCode, s.Importer.FormatCode);
    EXPECT_EQ(c.Importer.VariantCode, s.Importer.VariantCode);
    ASSERT_NE(copy.StatisticsPanel(), nullptr);
    EXPECT_EQ(copy.StatisticsPanel()->Grid().GetRowCount(), source.StatisticsPanel()->Grid().GetRowCount());
    // The copy's panel grid has the same row count but is a different object.
    EXPECT_NE(&copy.StatisticsPanel()->Grid(), &source.StatisticsPanel()->Grid());
    // The window's GDI+ start and worker are its own.
    if (!c.HasWindow()) {
        // A copy without a window holds a token of 0.
        EXPECT_EQ(c.GdiplusToken, 0u);
    }
    // One worker runs only in a copy that has a window, as a created window has; copies without
    // windows have none.
    EXPECT_EQ(c.ThreadPool.GetRunningCount(), c.HasWindow() ? 1 : 0);
}

std::vector<bool> WindowBindings(rg_ZhuChuangKouLei& w)
{
    // Only the window's layout binds its components; the pies and the pool bind as it is built.
    return {w.EventSized.IsBound(), w.MainGrid.HeaderClicked.IsBound(), w.ImportButton.Clicked.IsBound(),
            w.BrandStrip.StripCreated.IsBound()};
}

bool CreateWindow(rg_ZhuChuangKouLei& window, CopyUse&)
{
    // Create alone must start the worker and build the main grid's window with the copied rows.
    if (!window.Create())
        return false;
    Pump();
    return window.ThreadPool.GetRunningCount() == 1 && window.MainGrid.HasWindow() &&
           window.MainGrid.GetRowCount() > 0 && window.SpiderPie.EventFilesDropped.IsBound();
}

// Rebuilt on each call. Each T is given explicitly because a function's name does not deduce the
// std::function parameters of Row.
std::vector<CopyRow> CopyRows()
{
    std::vector<CopyRow> rows;
    rows.push_back(Row<rg_KorvelChaoLieKuang>("grid", GridWithRows, GridInForm, GridControls, CompareGrids,
                                              GridBindings, CreateGrid));
    rows.push_back(Row<rg_KorvelYanSeXuanZeChuangKouLei>("colour chooser", UsedChooser, HiddenChooser,
                                                         ChooserControls, CompareChoosers, ChooserBindings,
                                                         CreateChooser));
    rows.push_back(Row<rg_KorvelZuGeKuang1>("drop-down box", BoxWithItems, BoxInForm, BoxControls, CompareBoxes,
                                            BoxBindings, CreateBox));
    rows.push_back(Row<rg_KorvelAnNiu1>("button", ButtonWithImage, ButtonInForm, ButtonControls, CompareButtons,
                                        ButtonBindings, CreateButton));
    rows.push_back(Row<rg_KorvelXuanZeGa3>("tab strip", StripWithTabs, TwoTabsInForm, TabStripControls,
                                           CompareTabStrips, TabStripBindings, CreateTabStrip));
    rows.push_back(Row<rg_KorvelBingXingTuLei>("pie chart", AnimatedChart, ChartInForm, ChartControls, CompareCharts,
                                               ChartBindings, CreateChart));
    rows.push_back(Row<rg_KorvelPinPaiHengFuLei1>("brand strip", StripWithoutProductPage, StripInForm, StripControls,
                                                  CompareStrips, StripBindings, CreateStrip));
    rows.push_back(Row<rg_JingXiTongJiLei>("statistics panel", PanelOnIps, PanelInForm, PanelControls, ComparePanels,
                                           PanelBindings, CreatePanel));
    rows.push_back(Row<rg_ZhuChuangKouLei>("main window", ImportedWindow, WindowWithWorker, WindowControls,
                                           CompareWindows, WindowBindings, CreateWindow));
    return rows;
}

// One handle per control, in the same order and null for a control without a window, so two lists
// can be compared element by element.
std::vector<plat::HWND> WindowsOf(const Controls& controls)
{
    std::vector<plat::HWND> windows;
    for (const CTesWinControl* control : controls)
        windows.push_back(control->GetWindow());
    return windows;
}

class ComponentCopies : public uitest::ScaledUiFixture {
protected:
    void SetUp() override
    {
        // The base runs first, making the form that the rows create components in.
        ScaledUiFixture::SetUp();
        // Settings go to the temporary folder for the length of the test, and TearDown clears the
        // folder again.
        rg_tessur_app::SetSettingsFolderForTesting(folder_.PathOf(""));
        // Points news storage at a test address so the brand strips stay within the test; TearDown
        // sets it back to empty.
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
        // The fixture's main grid gets columns and rows here, before any panel row reads it.
        apptest::AddStatisticsColumns(mainGrid_, columns_);
        apptest::AddStatisticsRows(mainGrid_);
        // access.log must exist before the main-window row imports it.
        WriteLog();
    }
    void TearDown() override
    {
        // The share counters are cleared after the base teardown, so counts left by an import do
        // not carry over into the next test.
        ScaledUiFixture::TearDown();
        rg_tessur_app::SpiderShareCounts.Clear();
        rg_tessur_app::BrowserShareCounts.Clear();
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"");
        rg_tessur_app::SetSettingsFolderForTesting(CWString());
    }
    void WriteLog()
    {
        // Binary mode, so each line ends in a bare newline.
        std::FILE* file = std::fopen((folder_.Path() + "/access.log").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Forty requests: with i = 7 the request is for /page7.html with size 107, and i % 5
        // spreads the lines over five client hosts.
        for (int i = 0; i < 40; ++i)
            std::fprintf(file,
                         "10.0.0.%d - - [10/Oct/2023:13:%02d:00 +0000] \"GET /page%d.html HTTP/1.1\" 200 %d \"-\" "
                         "\"Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)\"\n",
                         i % 5, i, i, 100 + i);
        std::fclose(file);
    }
    // A new CopyUse on each call, referring to the fixture's form and members.
    CopyUse Use() { return CopyUse{*form_, folder_, mainGrid_, columns_}; }

    // Declared before the grid and the column record, and so destroyed after them.
    apptest::TemporaryFolder folder_;
    rg_KorvelChaoLieKuang mainGrid_;
    rg_tessur_app::rg_LieSuoYinLei columns_;
};

}  // namespace

TEST_F(ComponentCopies, CopiesTakeEverySettingAndNoWindowAndOutliveTheirSource)
{
    // Every row runs in this single test; SCOPED_TRACE labels its failures with the row's name.
    for (const CopyRow& row : CopyRows()) {
        SCOPED_TRACE(row.name);
        CopyUse use = Use();
        TesPtr<CTesWinControl> source = row.makeSource(use);
        // ASSERT: without a source window there is nothing to compare the copies' handles against,
        // so the whole test stops.
        ASSERT_TRUE(source->HasWindow());
        // The source's handles and bindings are captured before any copy is made.
        const std::vector<plat::HWND> sourceWindows = WindowsOf(row.controls(*source));
        const std::vector<bool> sourceBindings = row.boundInCopy(*source);

        // The clone and the blank instance that is assigned to have no windows at first.
        TesPtr<CTesObject> cloned(source->Clone());
        TesPtr<CTesObject> assigned(source->NewInstance());
        // Assign returns 1 when it takes the source.
        EXPECT_EQ(assigned->Assign(*source), 1);
        TesPtr<CTesWinControl> withWindows = row.makeWithWindows(use);
        // The target's own handles, read before Assign writes onto it.
        const std::vector<plat::HWND> ownWindows = WindowsOf(row.controls(*withWindows));
        EXPECT_EQ(withWindows->Assign(*source), 1);
        EXPECT_EQ(WindowsOf(row.controls(*withWindows)), ownWindows) << "the windows of the one assigned to are its own";
        // Assigning a default-made object of another class is refused with 0.
        EXPECT_EQ(withWindows->Assign(rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei()), 0);

        // The clone, the assigned blank and the target with windows; only the third has windows.
        std::vector<CTesWinControl*> copies{static_cast<CTesWinControl*>(cloned.get()),
                                            static_cast<CTesWinControl*>(assigned.get()), withWindows.get()};
        for (CTesWinControl* copy : copies) {
            row.compare(*source, *copy);
            // Equals is expected to be false even though every compared setting matches.
            EXPECT_FALSE(copy->Equals(*source));
            const std::set<plat::HWND> theirs(sourceWindows.begin(), sourceWindows.end());
            // A null handle is allowed; any other handle must not be one of the source's.
            for (plat::HWND window : WindowsOf(row.controls(*copy)))
                EXPECT_TRUE(window == nullptr || !theirs.contains(window)) << "a copy shares a window of its source";
        }
        // The first two copies have no windows at all, so every handle is null and every binding
        // is unbound.
        for (CTesWinControl* copy : {copies[0], copies[1]}) {
            for (plat::HWND window : WindowsOf(row.controls(*copy)))
                EXPECT_EQ(window, nullptr);
            EXPECT_EQ(row.boundInCopy(*copy), std::vector<bool>(sourceBindings.size(), false));
        }
        // The target's bindings must stay as its own window made them, which is what the source's
        // window made too.
        EXPECT_EQ(row.boundInCopy(*withWindows), sourceBindings) << "the one assigned to keeps its own bindings";

        // Assigning an object to itself changes nothing.
        EXPECT_EQ(source->Assign(*source), 1);
        // Self-assignment must leave the source as it was: the clone still matches it, and its
        // handles are unchanged.
        row.compare(*source, *copies[0]);
        EXPECT_EQ(WindowsOf(row.controls(*source)), sourceWindows);

        // The copies need nothing of the source: they live on, and make windows of their own.
        source.reset();
        Pump();
        EXPECT_TRUE(row.create(*copies[0], use));
        // Resizing the target fires its sized handlers after the source is gone, so they must not
        // depend on it.
        withWindows->SetWidth(withWindows->GetWidth() + 20);
        Pump();
        // Reset gives a new object's settings back.
        TesPtr<CTesObject> blank(cloned->NewInstance());
        assigned->Reset();
        EXPECT_TRUE(SavedBytes(*assigned).Equals(SavedBytes(*blank)));
        // Destroyed with a pump after, so the next row starts with no windows left over.
        cloned.reset();
        withWindows.reset();
        Pump();
    }
}

// A copy made while the window imports does not import: it offers a new import. The window at
// work refuses an assignment and changes nothing, and its import ends with every line.
TEST_F(ComponentCopies, AWindowAtWorkKeepsItsImportAndItsCopiesOfferANewOne)
{
    auto window = TesCreate<rg_ZhuChuangKouLei>();
    ASSERT_TRUE(window->Create());
    Pump();
    // Enough lines that the import is still running when the scheduled poll fires.
    constexpr int kLines = 30000;
    std::FILE* file = std::fopen((folder_.Path() + "/big.log").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Each line has its own host and path: i = 251 gives host parts 1 and 1 and the path /p251.
    for (int i = 0; i < kLines; ++i)
        std::fprintf(file, "10.0.%d.%d - - [10/Oct/2023:13:00:00 +0000] \"GET /p%d HTTP/1.1\" 200 5 \"-\" \"Mozilla/5.0\"\n",
                     i / 250 % 250, i % 250, i);
    std::fclose(file);

    // A window object that is only constructed; its two changed settings show whether an Assign
    // took effect.
    rg_ZhuChuangKouLei other;
    other.MainGrid.RowSpacing = 7;
    other.HomeAddressBox.SetText(u"https://other.example");
    // Set only when the poll has run during the import; the check after ImportLogFile needs it.
    bool stepped = false;
    apptest::TimedSteps steps;
    // The poll reschedules itself every 2 until the import has started, then makes its checks
    // once; it captures itself by reference, which stays valid while this test runs.
    std::function<void()> poll = [&] {
        if (!window->IsImporting()) {
            steps.After(2, poll);
            return;
        }
        stepped = true;
        // A copy made while the import runs does not import, and offers an idle import button.
        rg_ZhuChuangKouLei copy(*window);
        EXPECT_FALSE(copy.IsImporting());
        EXPECT_EQ(Text(copy.ImportButton.GetText()), rg_tessur_app::kImportIdle);
        // Refused with 0 while the window works; the two settings below confirm nothing changed.
        EXPECT_EQ(window->Assign(other), 0);
        EXPECT_TRUE(window->IsImporting());
        EXPECT_NE(window->MainGrid.RowSpacing, 7);
        EXPECT_NE(Text(window->HomeAddressBox.GetText()), u"https://other.example");
    };
    // Scheduled before ImportLogFile, so the poll can fire while that call is still running.
    steps.After(2, poll);
    window->ImportLogFile(folder_.PathOf("big.log"));
    // ImportLogFile has returned at this point, and the poll must have fired in the meantime.
    EXPECT_TRUE(stepped);
    // Every line written becomes a row.
    EXPECT_EQ(window->MainGrid.GetRowCount(), kLines);
    // Once the work has ended the window takes an assignment.
    EXPECT_EQ(window->Assign(other), 1);
    EXPECT_EQ(window->MainGrid.RowSpacing, 7);
    EXPECT_EQ(window->MainGrid.GetRowCount(), 0);
}
