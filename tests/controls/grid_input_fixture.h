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
#include "controls/grid_fixture.h"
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

using namespace gridtest;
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
class GridInputTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        MakeGrid();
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
        GridFixture::TearDown();
    }
    void Create(int rows, int width = 600, int height = 400)
    {
        ASSERT_TRUE(grid_->CreateIn(*form_, 0, 0, width, height));
        Pump();
        Fill(rows);
        Pump();
    }
    plat::HWND Body() const { return grid_->BodyPanel.GetWindow(); }
    plat::HWND Header() const { return grid_->HeaderPanel.GetWindow(); }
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
    bool WaitFor(const std::function<bool()>& condition) { return uitest::PumpUntil(condition, 3000); }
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
    EditRecorder recorder_;
};

using Log = std::vector<std::string>;

}  // namespace gridinput
