// How the grid looks after the work an import ends with: fitted column widths that leave the
// first column's texts whole beside their images, and the body font left regular, at the UI
// scales the program runs at.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/ui_fixture.h"
#include "controls/grid_fixture.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "drawing/message_helpers.h"
#include "platform/gdi/drawing.h"
#include "platform/svg/image_writer.h"

namespace {

using namespace gridtest;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_painter;

class GridLookTest : public GridFixture {
protected:
    // A new grid of 900 × 400 design pixels at the scale.
    void Create(double scale)
    {
        grid_.reset();
        SetScale(scale);
        form_->Move(40, 40, rg_Korvel_MingLingJi::ScaleForDpi(960), rg_Korvel_MingLingJi::ScaleForDpi(460));
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, rg_Korvel_MingLingJi::ScaleForDpi(900),
                                    rg_Korvel_MingLingJi::ScaleForDpi(400)));
        Pump();
    }
};

// The main list after an import: a category image (24 design pixels) before every row number,
// and the widths fitted to the titles. A number as long as its title must not be cut.
TEST_F(GridLookTest, ImportFitLeavesRowNumbersWholeBesideTheirImages)
{
    struct Case {
        double scale;
        bool checkBoxes;
    };
    for (const Case c : {Case{1.0, false}, Case{1.5, false}, Case{1.0, true}, Case{1.5, true}}) {
        Create(c.scale);
        const std::string where = "scale " + std::to_string(c.scale) + (c.checkBoxes ? " with check boxes" : "");
        grid_->ShowCheckBoxes = c.checkBoxes ? 1 : 0;
        const int32_t side = rg_Korvel_MingLingJi::ScaleForDpi(24);
        ASSERT_EQ(grid_->AddCellImage(SquarePng(side, 0x00FF00), rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei()), 0);
        grid_->RedrawEnabled = 0;
        for (const char16_t* title : {u"序号[num]", u"用户IP[%h]"})
            grid_->AddColumn(CWString(title), 60, -1);
        const std::u16string_view cells[] = {u"1500000", u"46.105.14.53"};
        for (int r = 0; r < 3; ++r)
            grid_->InsertRow(-1, u"", 0, -1, cells, false, false);
        grid_->RedrawEnabled = 1;
        grid_->AutoFitColumns(0, 0.6, 0.6, 0);
        Pump();

        ASSERT_GE(grid_->VisibleColumnRights.GetCount(), 2) << where;
        EXPECT_EQ(grid_->CellTooltips.count(rg_Korvel_MingLingJi::MakeLong(0, 0)), 0u) << where << ": the number was cut";
        // The green image is drawn, and the number's ink ends inside its column.
        const int32_t right = grid_->VisibleColumnRights.Get(0);
        const int32_t p = Pitch();
        rg_painter& body = grid_->BodyPanel;
        int green = 0;
        for (int x = 1; x < right; ++x)
            green += PixelOf(body, x, p / 2) == 0x00FF00u ? 1 : 0;
        EXPECT_EQ(green, side) << where;
        const int32_t textLeft = grid_->FirstCellLead(true, c.checkBoxes) + grid_->CellPadding;
        EXPECT_GT(CountInk(body, plat::RECT{textLeft, 2, right - 1, p - 1}, 0xFFFFFF), 20) << where;
    }
}

// Fitting clears the body font's bold flag; a board left bold by the last cell it drew must not
// draw the next regular cells bold.
TEST_F(GridLookTest, FittingAfterABoldCellKeepsRegularCellsRegular)
{
    Create(1.0);
    grid_->RedrawEnabled = 0;
    grid_->AddColumn(CWString(u"a"), 150, -1);
    for (int r = 0; r < 2; ++r)
        grid_->InsertRow(-1, u"WWWW", -1, -1, {}, false, true);
    grid_->RowList[1].Data()[16] = 1;  // the row state byte: a bold first cell
    grid_->RedrawEnabled = 1;
    grid_->Relayout(0, 0);
    Pump();
    const int p = Pitch();
    rg_painter& body = grid_->BodyPanel;
    auto ink = [&](int slot) { return CountInk(body, plat::RECT{1, slot * p + 1, 149, (slot + 1) * p}, 0xFFFFFF); };
    const int regular = ink(0);
    const int bold = ink(1);
    ASSERT_GT(bold, regular + 10);
    // The last cell drawn was bold. Fitting (without a repaint of its own) clears the flag; the
    // width goes back before row 0 alone is drawn again.
    grid_->RedrawEnabled = 0;
    grid_->AutoFitColumns(0, 0.6, 0.6, 0);
    grid_->SetColumnWidth(0, 150, 1);
    grid_->RedrawEnabled = 1;
    grid_->Paint(0, -1, 0, 0, 1, 1);
    EXPECT_EQ(ink(0), regular);
    EXPECT_EQ(grid_->BodyFont.Bold, 0);
    EXPECT_EQ(grid_->BodyPanel.GetFontText(), grid_->BodyFont.ToText());
}

}  // namespace

namespace {

// Titles as the import makes them (the column's name, then the log's field name in brackets),
// the widest of every log layout among them.
constexpr std::u16string_view kImportTitles[] = {
    u"序号[num]", u"Win32状态码[sc-win32-status]", u"用户代理[cs(User-Agent)]", u"协议版本[ProtocolVersion]",
    u"用户IP[ClientIpAddress]", u"服务器IP[ServerIpAddress]", u"URL[RESOURCE]", u"协议版本[PROTOCOL]",
    u"发送字节[BytesSent]", u"方法[cs-method]", u"状态码[%>s]", u"来路[%{Referer}i]", u"日期时间[%t]",
    u"Cookie[cs(Cookie)]", u"主机名[%{Host}i]", u"处理时间[TimeTaken]"};

// Fitting the titles leaves every title whole in its header cell.
TEST_F(GridLookTest, ImportFitKeepsEveryTitleWhole)
{
    for (const double scale : {1.0, 1.5}) {
        Create(scale);
        grid_->RedrawEnabled = 0;
        for (std::u16string_view title : kImportTitles)
            grid_->AddColumn(CWString(title), 40, -1);
        grid_->InsertRow(-1, u"1", -1, -1, {}, false, true);
        grid_->RedrawEnabled = 1;
        grid_->AutoFitColumns(0, 0.6, 0.6, 0);
        Pump();
        rg_painter& header = grid_->HeaderPanel;
        const int32_t p = grid_->CellPadding;
        for (int32_t c = 0; c < grid_->GetColumnCount(); ++c) {
            const int32_t width = rg_Korvel_MingLingJi::ScaleForDpi(grid_->GetColumn(c)->Width);
            const int32_t room = width - p / 2 - p;
            EXPECT_LE(header.TextExtent(kImportTitles[c]).cx, room)
                << "scale " << scale << ": " << TextToUtf8(kImportTitles[c]).GetText();
        }
    }
}

}  // namespace

namespace {

constexpr plat::COLORREF kBarTrack = 0xECECEC;
constexpr plat::COLORREF kBarPen = 0xB99D7F;

// A long, wide list: both bars show at the scale's thickness, side by side inside the grid, and
// the vertical one shows its thumb under its first box at the first row and above its second
// box at the last.
TEST_F(GridLookTest, ScrollBarsScaleAndShowTheirThumbAtBothEnds)
{
    for (const double scale : {1.0, 1.5}) {
        Create(scale);
        const std::string where = "scale " + std::to_string(scale);
        grid_->RedrawEnabled = 0;
        for (int c = 0; c < 12; ++c)
            grid_->AddColumn(CWString(u"column"), 150, -1);
        for (int r = 0; r < 3000; ++r)
            grid_->InsertRow(-1, u"r", -1, -1, {}, false, true);
        grid_->RedrawEnabled = 1;
        grid_->Relayout(0, 0);
        Pump();
        ASSERT_TRUE(grid_->VerticalBarShown && grid_->HorizontalBarShown) << where;
        auto& vertical = grid_->VerticalBar;
        auto& horizontal = grid_->HorizontalBar;
        const int32_t s = rg_Korvel_MingLingJi::ScaleForDpi(rg_KorvelChaoLieKuang::kScrollBarWidth);
        EXPECT_EQ(vertical.BoxSize, s) << where;
        EXPECT_EQ(horizontal.BoxSize, s) << where;
        EXPECT_LE(vertical.GetLeft() + vertical.GetWidth(), grid_->GetClientWidth()) << where;
        EXPECT_LE(horizontal.GetTop() + horizontal.GetHeight(), grid_->GetClientHeight()) << where;
        EXPECT_LE(vertical.GetTop() + vertical.GetHeight(), horizontal.GetTop()) << where;
        EXPECT_LE(horizontal.GetLeft() + horizontal.GetWidth(), vertical.GetLeft()) << where;

        // Down the middle of the bar: the first box, a pixel of track, the thumb's outline.
        rg_painter& face = vertical.Face;
        const int32_t across = s / 2;
        EXPECT_EQ(PixelOf(face, across, 0), kBarPen) << where;
        EXPECT_EQ(PixelOf(face, across, s), kBarTrack) << where;
        EXPECT_EQ(PixelOf(face, across, s + 1), kBarPen) << where;
        EXPECT_GE(vertical.ThumbLength, s) << where;

        grid_->EnsureVisible(grid_->GetRowCount() - 1, -1);
        Pump();
        const int32_t end = vertical.Length - s;
        EXPECT_EQ(PixelOf(face, across, end - 2), kBarPen) << where;
        EXPECT_EQ(PixelOf(face, across, end - 1), kBarTrack) << where;
        EXPECT_EQ(PixelOf(face, across, end), kBarPen) << where;
        EXPECT_EQ(PixelOf(face, across, s + 2), kBarTrack) << where;
    }
}

}  // namespace
