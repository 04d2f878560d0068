// The grid as a window: its defaults, its children, its events, and what its paints and layouts
// put on its panels, read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/ui_fixture.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "drawing/text_measure.h"
#include "platform/gdi/drawing.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_painter;

inline constexpr char kSelection[] = "selection";
inline constexpr char kKey[] = "key";

void SetScale(double scale)
{
    SetTesUiScaleFactorForTesting(scale);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
}

plat::COLORREF PixelOf(rg_painter& panel, int x, int y)
{
    std::lock_guard lock(panel.Lock());
    return plat::GetPixel(panel.GetDrawingDC(), x, y);
}

// A grid in a 700 × 500 form; the columns are added and the rows filled by the tests.
class GridWindowTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        SetScale(1.0);
        form_->Move(40, 40, 700, 500);
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
    }
    void TearDown() override
    {
        grid_.reset();
        recorder_.UnbindEvents();
        UiFixture::TearDown();
        SetScale(0);
    }
    void Create(int width = 600, int height = 400)
    {
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, width, height));
        Pump();
    }
    // Columns "a", "b", "c" of 100 logical pixels and `rows` rows "r<n>", "x<n>", "y<n>".
    void Fill(int rows)
    {
        grid_->RedrawEnabled = 0;
        for (const char16_t* title : {u"a", u"b", u"c"})
            grid_->AddColumn(CWString(title), 100, -1);
        for (int r = 0; r < rows; ++r) {
            const std::u16string n(CWString(r).View());
            const std::u16string x = u"x" + n;
            const std::u16string y = u"y" + n;
            const std::u16string_view cells[] = {x, y};
            grid_->InsertRow(-1, u"r" + n, -1, -1, cells, false, true);
        }
        grid_->RedrawEnabled = 1;
        grid_->Relayout(0, 0);
    }
    int32_t Pitch() const { return grid_->RowHeight + grid_->RowSpacing; }

    std::unique_ptr<rg_KorvelChaoLieKuang> grid_;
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
}

TEST_F(GridWindowTest, KeysOfEveryPanelFireKeyPressed)
{
    grid_->KeyPressed.Bind<&uitest::Recorder::Pair<kKey>>(recorder_);
    Create();
    plat::SimulateKeyStroke(grid_->BodyPanel.GetWindow(), 'Q');
    plat::SimulateKeyStroke(grid_->HeaderPanel.GetWindow(), 'W');
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"key:81,0", "key:87,0"}));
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

}  // namespace
