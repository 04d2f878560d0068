// The grid as a window: its defaults, its children, its events, and what its paints and layouts
// put on its panels, read back pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/timer_component.h"
#include "base/ui_fixture.h"
#include "controls/grid_fixture.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "drawing/message_helpers.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/svg/image_writer.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using namespace gridtest;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_painter;

inline constexpr char kSelection[] = "selection";
inline constexpr char kKey[] = "key";

// A grid in a 700 × 500 form; the columns are added and the rows filled by the tests.
class GridWindowTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        MakeGrid();
    }
    void TearDown() override
    {
        grid_.reset();
        recorder_.UnbindEvents();
        GridFixture::TearDown();
    }
    void Create(int width = 600, int height = 400)
    {
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, width, height));
        Pump();
    }

    uitest::Recorder recorder_;
};

TEST_F(GridWindowTest, DefaultsFollowTheUiScale)
{
    struct Case {
        double scale;
        int32_t checkBox;
        int32_t padding;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{1.0, 15, 5, 500, 350}, Case{1.25, 18, 6, 625, 438}, Case{1.5, 22, 7, 750, 525}}) {
        SetScale(c.scale);
        rg_KorvelChaoLieKuang grid;
        EXPECT_EQ(grid.CheckBoxSize, c.checkBox) << c.scale;
        EXPECT_EQ(grid.CellPadding, c.padding) << c.scale;
        EXPECT_EQ(grid.DefaultWidth(), c.width) << c.scale;
        EXPECT_EQ(grid.DefaultHeight(), c.height) << c.scale;
    }
    SetScale(1.0);
    rg_KorvelChaoLieKuang grid;
    EXPECT_EQ(grid.SelectionBackColor, 0xECECECu);
    EXPECT_EQ(grid.SelectedTextColor, 0xFFFFFFFFu);
    EXPECT_EQ(grid.BorderColor, 0xB99D7Fu);
    EXPECT_EQ(grid.HeaderBackColor, 0xDBEAEBu);
    EXPECT_EQ(grid.BodyFontFace, u"微软雅黑");
    EXPECT_EQ(grid.BodyFontSize, 11);
    EXPECT_EQ(grid.HeaderFontSize, 12);
    EXPECT_EQ(grid.RowSpacing, 10);
    EXPECT_EQ(grid.HoverRow, -1);
    EXPECT_EQ(grid.PressedRow, -1);
    EXPECT_EQ(grid.ResizeColumn, -1);
    EXPECT_EQ(grid.GetBackColor(), 0xFF000000u);
}

TEST_F(GridWindowTest, ChildrenAreMadeWithTheirIdsAndVisibility)
{
    Create();
    struct Child {
        CTesWinControl* control;
        intptr_t id;
        bool visible;
    };
    const Child children[] = {
        {&grid_->EditBox, 101, false},          {&grid_->VerticalBar, 102, false},
        {&grid_->HorizontalBar, 103, false},    {&grid_->HorizontalBarBackdrop, 104, false},
        {&grid_->VerticalBarBackdrop, 105, false}, {&grid_->HeaderPanel, 106, true},
        {&grid_->BodyPanel, 110, true},         {&grid_->BodyBoard, 111, false},
    };
    for (const Child& child : children) {
        ASSERT_TRUE(child.control->HasWindow()) << child.id;
        EXPECT_EQ(plat::GetDlgCtrlID(child.control->GetWindow()), child.id);
        EXPECT_EQ(child.control->IsVisible(), child.visible) << child.id;
    }
    EXPECT_TRUE(grid_->HeaderHoverTimer.HasWindow());
    EXPECT_TRUE(grid_->ResizeTimer.HasWindow());
    EXPECT_TRUE(grid_->DragScrollTimer.HasWindow());
    EXPECT_EQ(grid_->VerticalBar.Vertical, 1);
    EXPECT_EQ(grid_->HorizontalBar.Step, 5);
    EXPECT_EQ(grid_->Shown, 1);
    // The header and the body share the grid's width; the body overlaps the header's last row.
    EXPECT_EQ(grid_->HeaderPanel.GetWidth(), grid_->GetClientWidth());
    EXPECT_EQ(grid_->BodyPanel.GetTop(), grid_->HeaderPanel.GetHeight() - 1);
    EXPECT_EQ(grid_->BodyPanel.GetTop() + grid_->BodyPanel.GetHeight(), grid_->GetClientHeight() - 1);
    // A resize places them again and counts the row slots anew.
    const int32_t slots = grid_->VisibleRowCount;
    grid_->Move(kTesDefault, kTesDefault, 400, 250);
    Pump();
    EXPECT_EQ(grid_->HeaderPanel.GetWidth(), grid_->GetClientWidth());
    EXPECT_EQ(grid_->BodyBoard.GetWidth(), grid_->GetClientWidth());
    EXPECT_EQ(grid_->BodyPanel.GetTop() + grid_->BodyPanel.GetHeight(), grid_->GetClientHeight() - 1);
    EXPECT_LT(grid_->VisibleRowCount, slots);
}

TEST_F(GridWindowTest, KeysOfEveryPanelFireKeyPressed)
{
    grid_->KeyPressed.Bind<&uitest::Recorder::Pair<kKey>>(recorder_);
    Create();
    plat::SimulateKeyStroke(grid_->BodyPanel.GetWindow(), 'Q');
    plat::SimulateKeyStroke(grid_->HeaderPanel.GetWindow(), 'W');
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"key:81,0", "key:87,0"}));
}

int32_t NoteDrop(CTesEventReceiver* receiver, CTesObject*, int32_t, const rg_tessur_base::rg_WenBenShuZuLei& paths)
{
    static_cast<uitest::Recorder*>(receiver)->log.push_back("dropped:" + std::to_string(paths.GetCount()));
    return 0;
}

TEST_F(GridWindowTest, FilesDroppedOnAnyPanelReachTheGridOnceItAcceptsThem)
{
    grid_->EventFilesDropped.Bind(recorder_, &NoteDrop);
    Create();
    Fill(3);
    const std::vector<std::u16string> paths{u"/tmp/a.log", u"/tmp/b.log"};
    EXPECT_FALSE(plat::SimulateFileDrop(grid_->BodyPanel.GetWindow(), 20, 20, paths));
    grid_->AcceptDroppedFiles();
    EXPECT_TRUE(plat::SimulateFileDrop(grid_->BodyPanel.GetWindow(), 20, 20, paths));
    EXPECT_TRUE(plat::SimulateFileDrop(grid_->HeaderPanel.GetWindow(), 20, 5, paths));
    Pump();
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"dropped:2", "dropped:2"}));
}

TEST_F(GridWindowTest, RowsAreDrawnWithTheirSelection)
{
    Create();
    Fill(50);
    grid_->CurrentRow = 1;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    const int p = Pitch();
    ASSERT_GT(p, 10);
    // Row 1 is filled with the selection colour left of its text, row 0 with the body colour.
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 3, p + p / 2), grid_->SelectionBackColor);
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 3, p / 2), 0xFFFFFFu);
    // The row lines.
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 50, p), grid_->GridLineColor);
    EXPECT_GT(grid_->VisibleRowCount, 5);
    EXPECT_TRUE(grid_->VerticalBar.IsVisible());
}

// A new body colour rebuilds the board in that colour alone; whatever brings it in, every row
// is drawn again on it, not only the rows the request names.
TEST_F(GridWindowTest, ANewBodyColourRepaintsEveryRow)
{
    struct Case {
        const char* what;
        std::function<void(rg_KorvelChaoLieKuang&)> apply;
    };
    const Case cases[] = {
        {"the fonts applied", [](rg_KorvelChaoLieKuang& g) { g.ApplyFonts(); }},
        {"a paint of row 2 alone", [](rg_KorvelChaoLieKuang& g) { g.Paint(2, -1, 0, 0, 1, 1); }},
        {"a paint of the changed selection", [](rg_KorvelChaoLieKuang& g) { g.Paint(-1, -1, 0, 1, 0, 0); }},
    };
    Create();
    Fill(5);
    const int p = Pitch();
    plat::COLORREF color = 0xE0F0D0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        color += 0x000101;
        grid_->BodyBackColor = color;
        c.apply(*grid_);
        Pump();
        for (int32_t slot : {0, 4}) {
            EXPECT_EQ(PixelOf(grid_->BodyPanel, 90, slot * p + p / 2), color) << slot;
            // The row's first cell, "r0" or "r4", is there in ink.
            EXPECT_GT(CountInk(grid_->BodyPanel, plat::RECT{2, slot * p + 2, 60, (slot + 1) * p - 1}, color), 5)
                << slot;
        }
    }
}

// The full repaint that a new body colour brings on the spot places the scroll bars again: with
// the vertical bar gone the horizontal one widens, and a resized bar repaints, pumping messages.
// A handler that destroys the grid meanwhile leaves each caller of the repaint with nothing more
// to do to it.
TEST_F(GridWindowTest, ANewBodyColourRepaintSurvivesAHandlerThatDestroysTheGrid)
{
    using Request = std::function<void(rg_KorvelChaoLieKuang&)>;
    const Request requests[] = {
        [](rg_KorvelChaoLieKuang& grid) { grid.ApplyFonts(); },
        [](rg_KorvelChaoLieKuang& grid) { grid.Paint(-1, -1, 0, 1, 0, 1); },
        [](rg_KorvelChaoLieKuang& grid) { plat::MoveWindow(grid.GetWindow(), 0, 0, 590, 390, true); },
        [](rg_KorvelChaoLieKuang& grid) {
            grid.AddCellImage(CTesMem(), rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
        },
    };
    for (size_t i = 0; i < std::size(requests); ++i) {
        SCOPED_TRACE(i);
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        Create();
        Fill(200);
        grid_->EnsureVisible(199, 0);
        Pump();
        ASSERT_GT(grid_->VerticalBar.Position, 1);
        // One row left: the next full paint hides the vertical bar and sets it back to 1.
        grid_->RedrawEnabled = 0;
        grid_->ClearRows();
        grid_->InsertRow(-1, u"r0", -1, -1, {}, false, true);
        grid_->RedrawEnabled = 1;
        grid_->BodyBackColor = 0xD0E0F0;
        GridDestroyer destroyer(grid_);
        ASSERT_TRUE(destroyer.Arm(*form_));
        requests[i](*grid_);
        EXPECT_EQ(grid_, nullptr);
        Pump();
    }
}

TEST_F(GridWindowTest, HeaderCellsAreOutlinedFilledAndTitled)
{
    Create();
    Fill(3);
    rg_painter& header = grid_->HeaderPanel;
    const int h = header.GetHeight();
    EXPECT_EQ(grid_->VisibleColumns.GetCount(), 3);
    EXPECT_EQ(grid_->VisibleColumnRights.Get(0), 100);
    EXPECT_EQ(grid_->VisibleColumnRights.Get(2), 300);
    EXPECT_EQ(PixelOf(header, 0, h / 2), grid_->BorderColor);
    EXPECT_EQ(PixelOf(header, 100, h / 2), grid_->BorderColor);
    EXPECT_EQ(PixelOf(header, 90, h / 2), grid_->HeaderBackColor);
    EXPECT_EQ(PixelOf(header, 400, h / 2), grid_->HeaderEmptyColor);
    // The title "b" is drawn after the padding.
    EXPECT_GT(CountInk(header, plat::RECT{101, 1, 199, h - 1}, grid_->HeaderBackColor), 5);
    EXPECT_EQ(CountInk(header, plat::RECT{101, 1, 105, h - 1}, grid_->HeaderBackColor), 0);
    // The hot cell is lit.
    grid_->HotColumn = 1;
    grid_->Relayout(1, 1);
    EXPECT_EQ(PixelOf(header, 190, h / 2), grid_->HeaderHotColor);
}

TEST_F(GridWindowTest, CellTextsImagesCheckBoxesAndProgressAreDrawn)
{
    Create();
    grid_->ShowCheckBoxes = 1;
    grid_->ProgressColumn = 2;
    const int32_t red = grid_->AddCellImage(SquarePng(32, 0x0000FF), rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
    ASSERT_EQ(red, 0);
    EXPECT_EQ(grid_->CellImageSize, 32);
    EXPECT_EQ(grid_->RowHeight, 32);
    grid_->RedrawEnabled = 0;
    for (const char16_t* title : {u"a", u"b", u"c"})
        grid_->AddColumn(CWString(title), 100, -1);
    const std::u16string_view cells[][2] = {{u"x", u"50"}, {u"", u"0"}, {u"y", u"abc"}};
    for (int r = 0; r < 3; ++r)
        grid_->InsertRow(-1, u"r", r == 0 ? 0 : -1, -1, cells[r], false, true);
    grid_->SetCheckState(0, 1, 1);
    grid_->SetCheckState(2, 3, 1);
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    const int p = Pitch();
    const int padding = grid_->CellPadding;
    const int boxLeft = padding + static_cast<int>(padding * 0.3);
    const int boxTop = (grid_->RowHeight - grid_->CheckBoxSize + grid_->RowSpacing) / 2 + 1;
    rg_painter& body = grid_->BodyPanel;
    // Row 0: a checked box (blue rim, red inside), then the red image, then the text.
    EXPECT_EQ(PixelOf(body, boxLeft, boxTop + 5), 0xFF0000u);
    EXPECT_EQ(PixelOf(body, boxLeft + 7, boxTop + 7), 0x0000FFu);
    const int imageLeft = boxLeft + padding + static_cast<int>(padding * 0.3) + grid_->CheckBoxSize;
    EXPECT_EQ(PixelOf(body, imageLeft + 16, p / 2), 0x0000FFu);
    EXPECT_GT(CountInk(body, plat::RECT{imageLeft + 33, 2, 99, p - 1}, 0xFFFFFF), 5);
    // Row 1: an empty box, no image, no text.
    EXPECT_EQ(PixelOf(body, boxLeft + 7, p + boxTop + 7), 0xFFFFFFu);
    EXPECT_EQ(CountColor(body, plat::RECT{imageLeft, p + 2, imageLeft + 32, 2 * p - 1}, 0x0000FF), 0);
    // Row 2: no box (check byte 3): the text starts at the padding.
    EXPECT_EQ(PixelOf(body, boxLeft, 2 * p + boxTop + 5), 0xFFFFFFu);
    EXPECT_GT(CountInk(body, plat::RECT{padding, 2 * p + 2, padding + 10, 3 * p - 1}, 0xFFFFFF), 3);
    // The progress column: "50" fills half the cell less two pixels, "0" and "abc" nothing.
    EXPECT_EQ(PixelOf(body, 202, p / 2), grid_->ProgressColor);
    EXPECT_EQ(PixelOf(body, 248, 3), grid_->ProgressColor);
    EXPECT_EQ(PixelOf(body, 252, 3), 0xFFFFFFu);
    EXPECT_EQ(grid_->ProgressRect[2], 201 + 49);
    EXPECT_EQ(CountColor(body, plat::RECT{201, p + 1, 299, 3 * p}, grid_->ProgressColor), 0);
}

TEST_F(GridWindowTest, HeaderImagesAreDrawnAndPicturesWithoutSizeEmptyTheirList)
{
    Create();
    const rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei none;
    EXPECT_EQ(grid_->AddCellImage(SquarePng(16, 0xFF0000), none), 0);
    EXPECT_EQ(grid_->AddCellImage(CTesMem(), none), -1);
    EXPECT_EQ(grid_->CellImageList.GetCount(), 0);
    EXPECT_EQ(grid_->CellImageModes.GetCount(), 0);
    EXPECT_EQ(grid_->CellImageSize, 0);

    EXPECT_EQ(grid_->AddHeaderImage(SquarePng(24, 0x00C000)), 0);
    EXPECT_EQ(grid_->HeaderImageSize, 24);
    EXPECT_EQ(grid_->HeaderImageModes.Get(0), -1);
    grid_->AddColumn(CWString(u"a"), 100, -1);
    grid_->AddColumn(CWString(u"b"), 100, 0);
    const int h = grid_->HeaderPanel.GetHeight();
    EXPECT_GE(h, 24 + grid_->RowSpacing);
    rg_painter& header = grid_->HeaderPanel;
    EXPECT_EQ(PixelOf(header, 100 + grid_->CellPadding + 12, h / 2), 0x00C000u);
    EXPECT_EQ(CountColor(header, plat::RECT{1, 1, 100, h - 1}, 0x00C000), 0);
    EXPECT_EQ(grid_->AddHeaderImage(CTesMem()), -1);
    EXPECT_EQ(grid_->HeaderImageList.GetCount(), 0);
    EXPECT_EQ(CountColor(header, plat::RECT{101, 1, 200, h - 1}, 0x00C000), 0);
}

TEST_F(GridWindowTest, RowsInStateOneShowTheirFirstCellBold)
{
    Create();
    grid_->RedrawEnabled = 0;
    grid_->AddColumn(CWString(u"a"), 150, -1);
    grid_->AddColumn(CWString(u"b"), 150, -1);
    const std::u16string_view cells[] = {u"WWWW"};
    for (int r = 0; r < 2; ++r)
        grid_->InsertRow(-1, u"WWWW", -1, -1, cells, false, true);
    grid_->RowList[0].Data()[16] = 1;  // the row state byte
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    const int p = Pitch();
    rg_painter& body = grid_->BodyPanel;
    auto ink = [&](int slot, int left) { return CountInk(body, plat::RECT{left + 1, slot * p + 1, left + 149, (slot + 1) * p}, 0xFFFFFF); };
    EXPECT_GT(ink(0, 0), ink(1, 0) + 10);
    EXPECT_EQ(ink(0, 150), ink(1, 150));
    EXPECT_EQ(grid_->BodyFont.Bold, 0);
}

TEST_F(GridWindowTest, ShortenedTextsKeepTheirFullTextAsTooltip)
{
    Create();
    grid_->RedrawEnabled = 0;
    grid_->AddColumn(CWString(u"a"), 100, -1);
    grid_->AddColumn(CWString(u"b"), 60, -1);
    const std::u16string longText(1500, u'字');
    const std::u16string_view rows[][1] = {{longText}, {u"ok"}};
    grid_->InsertRow(-1, u"first", -1, -1, rows[0], false, true);
    grid_->InsertRow(-1, u"second", -1, -1, rows[1], false, true);
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    const int32_t cut = rg_Korvel_MingLingJi::MakeLong(0, 1);
    ASSERT_EQ(grid_->CellTooltips.count(cut), 1u);
    EXPECT_EQ(grid_->CellTooltips[cut], CWString(longText.substr(0, 1000)));
    EXPECT_EQ(grid_->CellTooltips.count(rg_Korvel_MingLingJi::MakeLong(1, 1)), 0u);
    EXPECT_EQ(grid_->CellTooltips.count(rg_Korvel_MingLingJi::MakeLong(0, 0)), 0u);
    // The shortened text stays inside its cell.
    const int p = Pitch();
    EXPECT_GT(CountInk(grid_->BodyPanel, plat::RECT{101, 2, 160, p - 1}, 0xFFFFFF), 10);
    EXPECT_EQ(CountInk(grid_->BodyPanel, plat::RECT{161, 2, 300, p - 1}, 0xFFFFFF), 0);
    // A text that fits again clears the position's tooltip.
    grid_->SetCellText(0, 1, u"ok");
    EXPECT_EQ(grid_->CellTooltips.count(cut), 0u);
}

TEST_F(GridWindowTest, SelectedRowsTakeTheSelectionColours)
{
    Create();
    Fill(5);
    grid_->MultiSelect = 1;
    grid_->SelectedRows.AppendValues(1, 3);
    grid_->SelectedTextColor = 0x0000FF;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    const int p = Pitch();
    rg_painter& body = grid_->BodyPanel;
    for (int slot : {1, 3}) {
        EXPECT_EQ(PixelOf(body, 150, slot * p + 2), grid_->SelectionBackColor) << slot;
        EXPECT_GT(CountColor(body, plat::RECT{101, slot * p + 1, 199, (slot + 1) * p}, 0x0000FF), 3) << slot;
    }
    for (int slot : {0, 2, 4}) {
        EXPECT_EQ(PixelOf(body, 150, slot * p + 2), 0xFFFFFFu) << slot;
        EXPECT_EQ(CountColor(body, plat::RECT{101, slot * p + 1, 199, (slot + 1) * p}, 0x0000FF), 0) << slot;
    }
}

TEST_F(GridWindowTest, SelectionAndSingleRowPaintsRedrawOnlyWhatChanged)
{
    Create();
    Fill(10);
    grid_->MultiSelect = 1;
    grid_->SelectedRows.Append(1);
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    for (int slot : {1, 2, 3, 5})
        Mark(slot, 250);
    // The selection moves from row 1 to row 3: only those two rows are drawn again.
    grid_->SelectedRows.Clear();
    grid_->SelectedRows.Append(3);
    grid_->Paint(-1, -1, 0, 1, 0, 0);
    EXPECT_FALSE(Marked(1, 250));
    EXPECT_TRUE(Marked(2, 250));
    EXPECT_FALSE(Marked(3, 250));
    EXPECT_TRUE(Marked(5, 250));
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, 3 * Pitch() + 2), grid_->SelectionBackColor);
    EXPECT_EQ(PixelOf(grid_->BodyPanel, 150, Pitch() + 2), 0xFFFFFFu);
    // A single-row paint draws its row only, a cell paint its cell only.
    Mark(4, 250);
    Mark(6, 150);
    Mark(6, 250);
    grid_->Paint(5, -1, 0, 0, 1, 0);
    EXPECT_FALSE(Marked(5, 250));
    EXPECT_TRUE(Marked(4, 250));
    grid_->Paint(6, 2, 0, 0, 0, 0);
    EXPECT_FALSE(Marked(6, 250));
    EXPECT_TRUE(Marked(6, 150));
    // A column paint without a row draws nothing; a full paint draws everything.
    grid_->Paint(-1, 2, 0, 0, 0, 0);
    EXPECT_TRUE(Marked(6, 150));
    grid_->Paint(7, -1, 0, 0, 0, 0);
    EXPECT_FALSE(Marked(2, 250));
    EXPECT_FALSE(Marked(6, 150));
}

TEST_F(GridWindowTest, EqualRequestsWaitingTogetherAreDrawnOnce)
{
    Create();
    Fill(40);
    // Requests made while a drain runs wait in the queue.
    grid_->PaintBusy = 1;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    grid_->Paint(-1, -1, 1, 0, 0, 0);
    ASSERT_EQ(grid_->PaintQueue.size(), 3u);
    grid_->PaintBusy = 0;
    int64_t before = grid_->PaintsDrawn;
    grid_->DrainPaintQueue();
    EXPECT_EQ(grid_->PaintsDrawn - before, 2);
    EXPECT_TRUE(grid_->PaintQueue.empty());

    grid_->RelayoutBusy = 1;
    for (int noRepaint : {1, 0, 1})
        grid_->Relayout(noRepaint, 0);
    ASSERT_EQ(grid_->RelayoutQueue.size(), 3u);
    grid_->RelayoutBusy = 0;
    before = grid_->LayoutsDrawn;
    const int64_t paintsBefore = grid_->PaintsDrawn;
    grid_->DrainRelayoutQueue();
    EXPECT_EQ(grid_->LayoutsDrawn - before, 2);
    EXPECT_EQ(grid_->PaintsDrawn - paintsBefore, 1);

    // A row outside the body: with update-scroll-bars only the bars, without it nothing.
    before = grid_->PaintsDrawn;
    grid_->Paint(500, -1, 1, 0, 0, 0);
    grid_->Paint(30, -1, 0, 0, 0, 0);
    EXPECT_EQ(grid_->PaintsDrawn, before);
    // Requests while redrawing is off are lost, and switching it on draws nothing by itself.
    grid_->RedrawEnabled = 0;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    grid_->Relayout(0, 0);
    grid_->RedrawEnabled = 1;
    Pump();
    EXPECT_EQ(grid_->PaintsDrawn, before);
    EXPECT_TRUE(grid_->PaintQueue.empty());
}

TEST_F(GridWindowTest, WheelAndScrollBarMoveTheTopRow)
{
    Create();
    Fill(200);
    ASSERT_TRUE(grid_->VerticalBarShown);
    EXPECT_EQ(grid_->VerticalBar.Total, 200);
    EXPECT_EQ(grid_->VerticalBar.Maximum, 200 + grid_->HorizontalBarShown - grid_->VisibleRowCount + 2);
    plat::SimulateWheel(grid_->BodyPanel.GetWindow(), 20, 20, -3 * 120);
    Pump();
    EXPECT_EQ(grid_->TopRow, 3);
    EXPECT_EQ(grid_->PaintedTopRow, 3);
    plat::SimulateWheel(grid_->BodyPanel.GetWindow(), 20, 20, 120);
    Pump();
    EXPECT_EQ(grid_->TopRow, 2);
    grid_->VerticalBar.SetPosition(51);
    Pump();
    EXPECT_EQ(grid_->TopRow, 50);
    EXPECT_EQ(grid_->HoverStale, 1);
    // The first slot shows row 50: its text is "r50".
    EXPECT_EQ(grid_->PaintedTopRow, 50);
    // The bar stops at its ends.
    grid_->VerticalBar.SetPosition(100000);
    Pump();
    EXPECT_EQ(grid_->TopRow, grid_->VerticalBar.Maximum - 1);
}

TEST_F(GridWindowTest, EnsureVisibleScrollsRowsAndColumnsIntoView)
{
    Create(600, 400);
    grid_->RedrawEnabled = 0;
    for (int c = 0; c < 12; ++c)
        grid_->AddColumn(CWString(u"c" + std::u16string(CWString(c).View())), 150, -1);
    for (int r = 0; r < 300; ++r)
        grid_->InsertRow(-1, u"r", -1, -1, std::span<const std::u16string_view>(), false, true);
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    ASSERT_EQ(grid_->HorizontalBarShown, 1);
    const int32_t slots = grid_->VisibleRowCount;
    // A row below the body becomes its last full row.
    grid_->EnsureVisible(100, -1);
    Pump();
    EXPECT_EQ(grid_->TopRow, 100 - slots + 3);
    EXPECT_EQ(grid_->VerticalBar.Position, grid_->TopRow + 1);
    // A row on show leaves the rows as they are.
    grid_->EnsureVisible(grid_->TopRow + 1, -1);
    Pump();
    EXPECT_EQ(grid_->TopRow, 100 - slots + 3);
    // A column right of the shown ones moves the first shown column, and the bar with it.
    grid_->EnsureVisible(-1, 8);
    Pump();
    EXPECT_GT(grid_->FirstVisibleColumn, 0);
    EXPECT_EQ(grid_->HorizontalBar.Position, 5 * (grid_->FirstVisibleColumn + 1) - 4);
    const int64_t shown = grid_->VisibleColumns.GetCount();
    ASSERT_GT(shown, 0);
    EXPECT_LE(grid_->VisibleColumns.Get(0), 8);
    EXPECT_GE(grid_->VisibleColumns.Get(shown - 1), 8);
    grid_->EnsureVisible(-1, 0);
    Pump();
    EXPECT_EQ(grid_->FirstVisibleColumn, 0);
    EXPECT_EQ(grid_->HorizontalBar.Position, 1);
}

TEST_F(GridWindowTest, HorizontalBarCountsShownColumnsThatFit)
{
    Create(600, 400);
    grid_->RedrawEnabled = 0;
    // 12 shown columns of 140 pixels, of which the last 4 fit the 600-pixel body; a hidden one.
    for (int c = 0; c < 13; ++c)
        grid_->AddColumn(CWString(u"c" + std::u16string(CWString(c).View())), c == 5 ? 0 : 140, -1);
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    EXPECT_EQ(grid_->HorizontalBar.Maximum, 45);
    grid_->HorizontalBar.SetPosition(7);
    Pump();
    EXPECT_EQ(grid_->FirstVisibleColumn, 1);
    grid_->HorizontalBar.SetPosition(45);
    Pump();
    EXPECT_EQ(grid_->FirstVisibleColumn, 9);
}

TEST_F(GridWindowTest, EmptyAndDegenerateGridsPaintWithoutFault)
{
    Create();
    grid_->Paint(-1, -1, 1, 0, 0, 0);
    grid_->Relayout(0, 0);
    EXPECT_EQ(grid_->VisibleColumns.GetCount(), 0);
    Fill(0);
    grid_->Paint(-1, -1, 1, 1, 0, 0);
    grid_->EnsureVisible(0, 0);
    // Nothing to measure with: no row height, no spacing, no check box size.
    grid_->BodyFontSize = 0;
    grid_->CheckBoxSize = 0;
    grid_->RowSpacing = 0;
    grid_->ApplyFonts();
    grid_->RowHeight = 0;
    EXPECT_EQ(grid_->RowPitch(), 1);
    grid_->Paint(-1, -1, 1, 0, 0, 0);
    EXPECT_GE(grid_->VisibleRowCount, 0);
    // A grid squeezed to nothing.
    grid_->Move(kTesDefault, kTesDefault, 1, 1);
    Pump();
    grid_->Relayout(0, 0);
    grid_->Paint(-1, -1, 1, 0, 0, 0);
    EXPECT_EQ(grid_->ColumnWidthLimit() <= 0, true);
}

TEST_F(GridWindowTest, HiddenOrNeverShownGridsIgnoreRequests)
{
    rg_KorvelChaoLieKuang loose;
    loose.AddColumn(CWString(u"a"), 50, -1);
    loose.Paint(-1, -1, 0, 0, 0, 0);
    loose.Relayout(0, 0);
    EXPECT_EQ(loose.PaintsDrawn, 0);
    EXPECT_EQ(loose.LayoutsDrawn, 0);
    Create();
    grid_->Hide();
    Pump();
    EXPECT_EQ(grid_->Shown, 0);
    const int64_t before = grid_->PaintsDrawn;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    EXPECT_EQ(grid_->PaintsDrawn, before);
    grid_->Show();
    Pump();
    EXPECT_EQ(grid_->Shown, 1);
    EXPECT_GT(grid_->PaintsDrawn, before);
}

TEST_F(GridWindowTest, CopiesTakeTheContentAndAreEqualOnlyToThemselves)
{
    Create();
    Fill(4);
    grid_->SelectionBackColor = 0x123456;
    rg_KorvelChaoLieKuang copy(*grid_);
    EXPECT_EQ(copy.GetRowCount(), 4);
    EXPECT_EQ(copy.GetCellText(2, 1), u"x2");
    EXPECT_EQ(copy.SelectionBackColor, 0x123456u);
    EXPECT_FALSE(copy.HasWindow());
    EXPECT_FALSE(copy.VerticalBar.HasWindow());
    EXPECT_FALSE(copy.BodyPanel.HasWindow());
    EXPECT_EQ(copy.VerticalBar.Vertical, 1);
    EXPECT_TRUE(grid_->Equals(*grid_));
    EXPECT_FALSE(grid_->Equals(copy));
    rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei notAGrid;
    EXPECT_EQ(copy.Assign(notAGrid), 0);
    EXPECT_EQ(copy.GetRowCount(), 4);
}

// Paints and layouts pump messages while their drains run, so that a handler may copy the grid
// or assign another to it meanwhile: the drain's requests and marks stay the grid's own.
TEST_F(GridWindowTest, CopiesMadeWhileTheGridPaintsLeaveItsDrainsToIt)
{
    Create();
    Fill(40);
    // Drains under way further up the stack, with a request waiting in each queue.
    grid_->PaintBusy = 1;
    grid_->Paint(-1, -1, 0, 0, 0, 0);
    grid_->RelayoutBusy = 1;
    grid_->Relayout(0, 0);

    rg_KorvelChaoLieKuang copy(*grid_);
    ASSERT_TRUE(copy.CreateIn(*form_, 0, 0, 300, 200));
    Pump();
    const int64_t paints = copy.PaintsDrawn;
    const int64_t layouts = copy.LayoutsDrawn;
    copy.Paint(-1, -1, 0, 0, 0, 0);
    copy.Relayout(1, 0);
    EXPECT_EQ(copy.PaintsDrawn, paints + 1);
    EXPECT_EQ(copy.LayoutsDrawn, layouts + 1);

    rg_KorvelChaoLieKuang idle;
    EXPECT_EQ(grid_->Assign(idle), 1);
    EXPECT_EQ(grid_->Assign(copy), 1);
    // Its requests wait still (the new content's repaints behind them) until its drains go on.
    EXPECT_EQ(grid_->PaintBusy, 1);
    EXPECT_EQ(grid_->RelayoutBusy, 1);
    EXPECT_FALSE(grid_->PaintQueue.empty());
    ASSERT_FALSE(grid_->RelayoutQueue.empty());
    grid_->PaintBusy = 0;
    grid_->RelayoutBusy = 0;
    const int64_t ownLayouts = grid_->LayoutsDrawn;
    grid_->DrainPaintQueue();
    grid_->DrainRelayoutQueue();
    EXPECT_GT(grid_->LayoutsDrawn, ownLayouts);
    EXPECT_TRUE(grid_->PaintQueue.empty());
    EXPECT_TRUE(grid_->RelayoutQueue.empty());
}

TEST_F(GridWindowTest, RequestsSurviveAHandlerThatDestroysTheGridWhileMessagesArePumped)
{
    using Request = std::function<void(rg_KorvelChaoLieKuang&)>;
    const Request requests[] = {
        [](rg_KorvelChaoLieKuang& grid) { grid.Paint(-1, -1, 0, 0, 0, 0); },
        [](rg_KorvelChaoLieKuang& grid) { grid.Relayout(0, 0); },
        [](rg_KorvelChaoLieKuang& grid) { grid.EnsureVisible(150, 1); },
    };
    for (const Request& request : requests) {
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        Create();
        Fill(200);
        GridDestroyer destroyer(grid_);
        ASSERT_TRUE(destroyer.Arm(*form_));
        request(*grid_);
        EXPECT_EQ(grid_, nullptr);
        Pump();
    }
}

}  // namespace
