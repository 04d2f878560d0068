// Renders scrollbars.png of bench/control_sheet: real scroll bars in a form on the offscreen
// platform, each put into one state (by real mouse messages where the state comes from input),
// grabbed as it shows itself and placed on a labelled sheet, horizontal bars first, then the same
// states as vertical bars.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "drawing/dpi_scale.h"
#include "drawing/scroll_bar.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelGunDongTiao1;

// Unscaled sizes of the sheet; every one is scaled when used.
constexpr int kMargin = 16;
constexpr int kThickness = 17;
constexpr int kHorizontalLength = 300;
constexpr int kVerticalLength = 200;
constexpr int kShortLength = 44;        // a track shorter than the thumb
constexpr int kLabelWidth = 190;
constexpr int kRowHeight = 34;
constexpr int kColumnGap = 40;
constexpr int kCellWidth = 92;
constexpr int kTextHeight = 13;

// How a bar is brought into the state it is shown in.
enum class Action { None, HotFirstBox, HotSecondBox, HotThumb, PressFirstBox, PressSecondBox, DragThumb, Disable };

struct BarState {
    const char16_t* label;
    int32_t maximum;
    int32_t total;
    int32_t position;
    Action action;
    bool shortBar;
};

const BarState kStates[] = {
    {u"normal", 100, 0, 1, Action::None, false},
    {u"position 50 of 100", 100, 0, 50, Action::None, false},
    {u"hot first box", 100, 0, 50, Action::HotFirstBox, false},
    {u"hot second box", 100, 0, 50, Action::HotSecondBox, false},
    {u"hot thumb", 100, 0, 50, Action::HotThumb, false},
    {u"pressed first box", 100, 0, 50, Action::PressFirstBox, false},
    {u"pressed second box", 100, 0, 50, Action::PressSecondBox, false},
    {u"dragged thumb", 100, 0, 20, Action::DragThumb, false},
    {u"disabled window", 100, 0, 50, Action::Disable, false},
    {u"small range: max 3", 3, 0, 2, Action::None, false},
    {u"one position: max 1", 1, 0, 1, Action::None, false},
    {u"huge range: max 10^6", 1000000, 0, 500000, Action::None, false},
    {u"1000 items, max 990", 990, 1000, 495, Action::None, false},
    {u"short bar", 100, 0, 50, Action::None, true},
};

// The sheet, with text centred under a point.
class Sheet : public SheetCanvas {
public:
    using SheetCanvas::SheetCanvas;

    void CentredText(int x, int y, std::u16string_view text, plat::COLORREF color = kInk)
    {
        plat::SIZE size{};
        plat::GetTextExtentPoint32(dc(), text, &size);
        Text(x - size.cx / 2, y, text, color);
    }
};

class BarRenderer {
public:
    explicit BarRenderer(CTesWinForm& host) : host_(host) {}

    // Makes a bar in the state, copies what its window shows onto the sheet at (x, y), and lets
    // it go again. False when the bar could not be made.
    bool Render(const BarState& state, bool vertical, Sheet& sheet, int x, int y)
    {
        const int thickness = ScaleForDpi(kThickness);
        const int length = ScaleForDpi(state.shortBar ? kShortLength : vertical ? kVerticalLength : kHorizontalLength);
        rg_KorvelGunDongTiao1 bar;
        bar.Vertical = vertical ? 1 : 0;
        bar.Maximum = state.maximum;
        bar.Total = state.total;
        bar.Position = state.position;
        if (!bar.CreateIn(host_, 0, 0, vertical ? thickness : length, vertical ? length : thickness))
            return false;
        PumpSheetMessages();
        vertical_ = vertical;
        face_ = bar.Face.GetWindow();
        Apply(bar, state.action);
        PumpSheetMessages();

        const bool shown = sheet.Grab(bar.GetWindow(), x, y, bar.GetWidth(), bar.GetHeight());
        LetGo(bar);
        return shown;
    }

private:
    // Face coordinates of a point `along` the bar, in the middle of its thickness.
    int X(int along) const { return vertical_ ? ScaleForDpi(kThickness) / 2 : along; }
    int Y(int along) const { return vertical_ ? along : ScaleForDpi(kThickness) / 2; }
    // The mouse messages go straight to the face's window, with the cursor and the left button
    // set where the bar reads them.
    void Press(int along)
    {
        plat::SetCursorPos(X(along), Y(along));
        plat::SetKeyStateForTesting(plat::VK_LBUTTON, true);
        plat::SendMessage(face_, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(X(along), Y(along)));
    }
    void MoveTo(int along)
    {
        plat::SetCursorPos(X(along), Y(along));
        plat::SendMessage(face_, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MAKELPARAM(X(along), Y(along)));
    }
    static void Tick(rg_KorvelGunDongTiao1& bar)
    {
        plat::SendMessage(bar.RepeatTimer.GetWindow(), plat::WM_TIMER, bar.RepeatTimer.kTimerId, 0);
    }

    void Apply(rg_KorvelGunDongTiao1& bar, Action action)
    {
        const int box = bar.BoxSize;
        switch (action) {
        case Action::None: break;
        case Action::HotFirstBox: bar.Refresh(rg_KorvelGunDongTiao1::kHotFirstBox, 0, 1); break;
        case Action::HotSecondBox: bar.Refresh(rg_KorvelGunDongTiao1::kHotSecondBox, 0, 1); break;
        case Action::HotThumb: bar.Refresh(rg_KorvelGunDongTiao1::kHotThumb, 0, 1); break;
        case Action::PressFirstBox: Press(box / 2); break;
        case Action::PressSecondBox: Press(bar.Length - box / 2); break;
        case Action::DragThumb: {
            const int grip = bar.ThumbStart + bar.ThumbLength / 2;
            Press(grip);
            MoveTo(grip + ScaleForDpi(60));
            Tick(bar);
            break;
        }
        case Action::Disable: plat::EnableWindow(bar.GetWindow(), false); break;
        }
    }

    void LetGo(rg_KorvelGunDongTiao1& bar)
    {
        if (plat::GetAsyncKeyState(plat::VK_LBUTTON) == 0)
            return;
        plat::SetKeyStateForTesting(plat::VK_LBUTTON, false);
        plat::SendMessage(face_, plat::WM_LBUTTONUP, 0, 0);
        Tick(bar);
        PumpSheetMessages();
    }

    CTesWinForm& host_;
    bool vertical_ = false;
    plat::HWND face_ = nullptr;
};

}  // namespace

bool RenderScrollBarsSheet(const std::string& folder)
{
    const int margin = ScaleForDpi(kMargin);
    const int rowHeight = ScaleForDpi(kRowHeight);
    const int labelWidth = ScaleForDpi(kLabelWidth);
    const int thickness = ScaleForDpi(kThickness);
    const int horizontalColumn = labelWidth + ScaleForDpi(kHorizontalLength) + ScaleForDpi(kColumnGap);
    const int cellWidth = ScaleForDpi(kCellWidth);
    const int states = static_cast<int>(std::size(kStates));
    const int rowsPerColumn = (states + 1) / 2;
    const int lineHeight = ScaleForDpi(kTextHeight) * 3 / 2;

    const int width = std::max(2 * horizontalColumn, states * cellWidth) + 2 * margin;
    const int horizontalTop = margin + 2 * lineHeight;
    const int verticalTop = horizontalTop + rowsPerColumn * rowHeight + lineHeight;
    const int height = verticalTop + lineHeight + ScaleForDpi(kVerticalLength) + 3 * lineHeight + margin;

    CTesWinForm host;
    if (!host.Create(nullptr, 0, 0, std::max(width, 400), std::max(height, 400))) {
        std::fprintf(stderr, "control_sheet: no form for the scroll bars\n");
        return false;
    }
    PumpSheetMessages();
    Sheet sheet(width, height, ScaleForDpi(kTextHeight));
    BarRenderer renderer(host);
    sheet.Text(margin, margin, TitleAtScale(u"rg_KorvelGunDongTiao1", rg_Korvel_MingLingJi::DpiScale()));

    bool drawn = true;
    sheet.Text(margin, horizontalTop - lineHeight, u"horizontal", SheetCanvas::kMuted);
    for (int i = 0; i < states; ++i) {
        const int column = i / rowsPerColumn;
        const int x = margin + column * horizontalColumn;
        const int y = horizontalTop + (i % rowsPerColumn) * rowHeight;
        sheet.Text(x, y + (thickness - ScaleForDpi(kTextHeight)) / 2 - 2, kStates[i].label);
        drawn = renderer.Render(kStates[i], false, sheet, x + labelWidth, y) && drawn;
    }

    sheet.Text(margin, verticalTop - lineHeight / 2, u"vertical", SheetCanvas::kMuted);
    const int barsTop = verticalTop + lineHeight;
    for (int i = 0; i < states; ++i) {
        const int centre = margin + i * cellWidth + cellWidth / 2;
        drawn = renderer.Render(kStates[i], true, sheet, centre - thickness / 2, barsTop) && drawn;
        // Long labels break into two lines at their first space after the middle.
        const std::u16string label = kStates[i].label;
        const size_t cut = label.find(u' ', label.size() / 2 - 2);
        const int labelTop = barsTop + ScaleForDpi(kVerticalLength) + lineHeight / 2;
        if (label.size() > 10 && cut != std::u16string::npos) {
            sheet.CentredText(centre, labelTop, label.substr(0, cut));
            sheet.CentredText(centre, labelTop + lineHeight, label.substr(cut + 1));
        } else {
            sheet.CentredText(centre, labelTop, label);
        }
    }

    const std::string path = folder + "scrollbars.png";
    if (!sheet.SavePng(path)) {
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    if (!drawn)
        std::fprintf(stderr, "control_sheet: a scroll bar could not be rendered into %s\n", path.c_str());
    return drawn;
}
