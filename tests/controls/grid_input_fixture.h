// The fixture of the grid's input tests: a grid in a form driven by real mouse and key input,
// a recorder of its events, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ui_fixture.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/system/clock.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "support/test_input.h"

namespace gridinput {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_MFCJieMian_base::rg_painter;
using plat::MouseAction;

inline constexpr char kSelection[] = "selection";
inline constexpr char kRightClick[] = "rightclick";
inline constexpr char kDoubleClick[] = "doubleclick";
inline constexpr char kHover[] = "hover";
inline constexpr char kCheck[] = "check";
inline constexpr char kHeader[] = "header";
inline constexpr char kKey[] = "key";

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

inline int CountColor(rg_painter& panel, plat::RECT area, plat::COLORREF color)
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += PixelOf(panel, x, y) == color ? 1 : 0;
    }
    return found;
}

inline std::string Text(const CWString& text)
{
    std::string out;
    for (char16_t c : text.View())
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// The edit events, written down as "beforeedit:row,column,cause" and "edited:row,column,old,new".
class EditRecorder : public uitest::Recorder {
public:
    int32_t Before(CTesObject*, int32_t row, int32_t column, int32_t cause)
    {
        return Note("beforeedit:" + std::to_string(row) + "," + std::to_string(column) + "," + std::to_string(cause),
                    "beforeedit");
    }
    int32_t Edited(CTesObject*, int32_t row, int32_t column, const CWString& before, const CWString& after)
    {
        const int32_t answer = Note("edited:" + std::to_string(row) + "," + std::to_string(column) + "," +
                                        Text(before) + "," + Text(after),
                                    "edited");
        if (onEdited)
            onEdited();
        return answer;
    }
    std::function<void()> onEdited;
};

// A grid of 600 × 400 in a form, columns "a", "b", "c" 100 pixels wide, rows "r<n>", "x<n>", "y<n>".
class GridInputTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        SetScale(1.0);
        form_->Move(40, 40, 700, 500);
        grid_ = std::make_unique<rg_KorvelChaoLieKuang>();
        grid_->SelectionChanged.Bind<&uitest::Recorder::Pair<kSelection>>(recorder_);
        grid_->RowRightClicked.Bind<&uitest::Recorder::Pair<kRightClick>>(recorder_);
        grid_->DoubleClicked.Bind<&uitest::Recorder::Pair<kDoubleClick>>(recorder_);
        grid_->CheckChanged.Bind<&uitest::Recorder::Pair<kCheck>>(recorder_);
        grid_->HeaderClicked.Bind<&uitest::Recorder::One<kHeader>>(recorder_);
        grid_->BeforeEdit.Bind<&EditRecorder::Before>(recorder_);
        grid_->CellEdited.Bind<&EditRecorder::Edited>(recorder_);
    }
    void TearDown() override
    {
        for (int key : {plat::VK_SHIFT, plat::VK_CONTROL})
            plat::SetKeyStateForTesting(key, false);
        grid_.reset();
        recorder_.UnbindEvents();
        UiFixture::TearDown();
        SetScale(0);
    }
    void Create(int rows, int width = 600, int height = 400)
    {
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, width, height));
        Pump();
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
        Pump();
    }
    plat::HWND Body() const { return grid_->BodyPanel.GetWindow(); }
    plat::HWND Header() const { return grid_->HeaderPanel.GetWindow(); }
    int32_t Pitch() const { return grid_->RowHeight + grid_->RowSpacing; }
    // The middle of row slot `slot` (the rows start at the top of the body).
    int32_t SlotY(int32_t slot) const { return slot * Pitch() + Pitch() / 2; }
    // The mouse moves onto (x, y) of the body and the left or right button goes down and up there.
    void ClickBody(int32_t x, int32_t y, int button = plat::VK_LBUTTON)
    {
        // Two moves: the first move after a press starts a drag and tracks no cell.
        plat::SimulateMouse(Body(), MouseAction::Move, x, y - 1, 0);
        plat::SimulateMouse(Body(), MouseAction::Move, x, y, 0);
        plat::SimulateMouse(Body(), MouseAction::Press, x, y, button);
        plat::SimulateMouse(Body(), MouseAction::Release, x, y, button);
        Pump();
    }
    void ClickSlot(int32_t slot, int32_t x = 150) { ClickBody(x, SlotY(slot)); }
    // Pumps messages (the timers tick meanwhile) until the condition holds; false after three
    // seconds, which leaves a busy machine time for a few ticks.
    bool WaitFor(const std::function<bool()>& condition)
    {
        const uint64_t end = plat::GetTickCount64() + 3000;
        while (plat::GetTickCount64() < end) {
            Pump();
            if (condition())
                return true;
            plat::Sleep(2);
        }
        return false;
    }
    void Hold(int key, bool down) { plat::SetKeyStateForTesting(key, down); }
    std::vector<int32_t> Selected() const
    {
        std::vector<int32_t> rows;
        for (int64_t i = 0; i < grid_->SelectedRows.GetCount(); ++i)
            rows.push_back(grid_->SelectedRows.Get(i));
        return rows;
    }
    void Select(std::initializer_list<int32_t> rows)
    {
        grid_->SelectedRows.Clear();
        for (int32_t row : rows)
            grid_->SelectedRows.Append(row);
        grid_->Paint(-1, -1, 0, 0, 0, 0);
    }
    // A black mark on the board in row slot j at x, which only a repaint of that row covers.
    void Mark(int32_t slot, int32_t x)
    {
        grid_->BodyBoard.SetPen(plat::PS_SOLID, 1, 0);
        grid_->BodyBoard.SetBrush(rg_painter::kBrushSolid, 0);
        grid_->BodyBoard.DrawRect(x, slot * Pitch() + 3, x + 6, slot * Pitch() + 9);
    }
    bool Marked(int32_t slot, int32_t x) { return PixelOf(grid_->BodyPanel, x + 2, slot * Pitch() + 5) == 0; }

    std::unique_ptr<rg_KorvelChaoLieKuang> grid_;
    EditRecorder recorder_;
};

using Log = std::vector<std::string>;

}  // namespace gridinput
