// What the grid's window tests share: the UI scale, reading the panels' pixels, image bytes for
// cells, a grid in the fixture's form with rows to fill it, and a receiver that destroys the grid.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/timer_component.h"
#include "base/ui_fixture.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/svg/image_writer.h"
#include "platform/system/clock.h"

namespace gridtest {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_painter;

inline void SetScale(double scale)
{
    SetTesUiScaleFactorForTesting(scale);
    rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
}

inline plat::COLORREF PixelOf(rg_painter& panel, int x, int y)
{
    std::lock_guard lock(panel.Lock());
    return plat::GetPixel(panel.GetDrawingDC(), x, y);
}

// Pixels of the panel in the rectangle [left, right) × [top, bottom) that are `color`.
inline int CountColor(rg_painter& panel, plat::RECT area, plat::COLORREF color)
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += PixelOf(panel, x, y) == color ? 1 : 0;
    }
    return found;
}

// Pixels of the panel in the rectangle [left, right) × [top, bottom) that are not `background`.
inline int CountInk(rg_painter& panel, plat::RECT area, plat::COLORREF background)
{
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            ink += PixelOf(panel, x, y) != background ? 1 : 0;
    }
    return ink;
}

// PNG bytes of a square of one opaque colour (COLORREF).
inline CTesMem SquarePng(int side, plat::COLORREF color)
{
    plat::RgbaBitmap square{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4)};
    for (size_t i = 0; i < square.pixels.size(); i += 4) {
        square.pixels[i] = color & 0xFF;
        square.pixels[i + 1] = (color >> 8) & 0xFF;
        square.pixels[i + 2] = (color >> 16) & 0xFF;
        square.pixels[i + 3] = 0xFF;
    }
    const std::vector<uint8_t> png = plat::EncodePng(square);
    return CTesMem(png.data(), static_cast<int64_t>(png.size()));
}

// Destroys the grid at the first tick of its timer, that is inside the next pump of messages.
class GridDestroyer : public CTesObject, public CTesEventReceiver {
public:
    explicit GridDestroyer(std::unique_ptr<rg_KorvelChaoLieKuang>& grid) : grid_(grid) {}
    ~GridDestroyer() override { UnbindEvents(); }
    // Starts the timer in `parent`; its first tick is due when this returns.
    bool Arm(CTesWinControl& parent)
    {
        timer.EventTick.Bind<&GridDestroyer::OnTick>(*this);
        if (!timer.CreateIn(parent, 0, 0, 0, 0))
            return false;
        timer.SetPeriod(1);
        plat::Sleep(20);
        return true;
    }
    int32_t OnTick(CTesObject*)
    {
        timer.SetPeriod(0);
        grid_.reset();
        return 0;
    }
    rg_tessur_MFCJieMian_base::rg_timer timer;

private:
    std::unique_ptr<rg_KorvelChaoLieKuang>& grid_;
};

// A grid in the fixture's form; the tearing down leaves the UI scale as it was.
class GridFixture : public uitest::UiFixture {
protected:
    void TearDown() override
    {
        grid_.reset();
        UiFixture::TearDown();
        SetScale(0);
    }
    // At UI scale 1 a form of 700 × 500 and a grid for it, not yet created.
    void MakeGrid()
    {
        SetScale(1.0);
        form_->Move(40, 40, 700, 500);
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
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
    // A black mark on the board inside row slot j at x, which only a repaint of that row covers.
    void Mark(int32_t slot, int32_t x)
    {
        grid_->BodyBoard.SetPen(plat::PS_SOLID, 1, 0);
        grid_->BodyBoard.SetBrush(rg_painter::kBrushSolid, 0);
        grid_->BodyBoard.DrawRect(x, slot * Pitch() + 3, x + 6, slot * Pitch() + 9);
    }
    bool Marked(int32_t slot, int32_t x) { return PixelOf(grid_->BodyPanel, x + 2, slot * Pitch() + 5) == 0; }

    std::unique_ptr<rg_KorvelChaoLieKuang> grid_;
};

}  // namespace gridtest
