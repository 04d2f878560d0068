/*
 * A button drawn on two painter children, Board and Face, that cover the whole client area and are
 * laid out again on each resize; every mouse, focus and key event of both children is bound to the
 * button's handlers. State holds the look: 0 at rest, 1 under the pointer, 2 pressed and 3
 * disabled, and in the disabled look no click event fires. A left press flips Checked, lets a
 * CheckChanged handler that returns 1 undo it, and then fires Clicked. Images are rendered per
 * look from SVG bytes once the button has a window, sized either by the icon sides or by the
 * font's line height.
 */
#include "drawing/button.h"

#include <utility>

#include "base/app_instance.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "drawing/text_measure.h"
#include "platform/system/clock.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// A release this soon after the last press may be the end of a double-click.
constexpr int64_t kSecondClickWindow = 500;

}  // namespace

rg_KorvelAnNiu1::rg_KorvelAnNiu1()
{
    // Leaving the face puts the look back to rest through OnHoverLeft.
    m_Hover.EventLeave.Bind<&rg_KorvelAnNiu1::OnHoverLeft>(*this);
    // The bounds are inclusive: the face's right and bottom edge still count as over it.
    m_Hover.WidthMargin = 1;
    m_Hover.HeightMargin = 1;
}

// Delegating to the default constructor binds the hover event before the settings are copied;
// assignment copies settings only.
rg_KorvelAnNiu1::rg_KorvelAnNiu1(const rg_KorvelAnNiu1& other) : rg_KorvelAnNiu1()
{
    TakeSettings(other);
}

rg_KorvelAnNiu1& rg_KorvelAnNiu1::operator=(const rg_KorvelAnNiu1& other)
{
    TakeSettings(other);
    return *this;
}

rg_KorvelAnNiu1::~rg_KorvelAnNiu1()
{
    // No child event may reach the button once its members start to go.
    UnbindEvents();
    StopListening();
}

void rg_KorvelAnNiu1::CopyFrom(const rg_KorvelAnNiu1& other)
{
    if (this == &other)
        return;
    // Whether it was shown, its look and its input state belong to this button's own window; a
    // disabled look is a setting.
    const int32_t ownLook = State == 3 ? 0 : State;
    const int32_t own[] = {RedrawEnabled, Ready, ButtonDown, HasFocus};
    const int64_t ownPressTick = LastPressTick;
    // Every ButtonFields member is copied, the saved ones included; those are put back below only
    // when this button has a window.
    static_cast<ButtonFields&>(*this) = other;
    const bool ownWindows = HasWindow();
    if (ownWindows) {
        // The source's disabled look wins; otherwise this button keeps its own look, with its own
        // disabled look counting as rest. Own 1 and source 0 give 1; own 3 and source 0 give 0.
        State = other.State == 3 ? 3 : ownLook;
        RedrawEnabled = own[0];
        Ready = own[1];
        ButtonDown = own[2];
        HasFocus = own[3];
        LastPressTick = ownPressTick;
    }
    // The children's settings; their windows belong to the source. The board's font is what this
    // button measures and draws with: with windows of its own it follows FontText, as at creation.
    for (auto [mine, theirs] : {std::pair{&Board, &other.Board}, std::pair{&Face, &other.Face}}) {
        mine->SetBackColor(theirs->GetBackColor());
        mine->SetAutoRedraw(theirs->GetAutoRedraw());
        // An empty source font is not copied.
        if (!theirs->GetFontText().IsEmpty() && !(ownWindows && mine == &Board))
            mine->SetFont(theirs->GetFontText().View());
        mine->SetTooltip(theirs->GetTooltip().View());
    }
    // Where the pointer was last seen over the face is this button's own while it has windows.
    if (ownWindows)
        MeasureOwnWindows();
    else
        m_Hover.SetReference(other.m_Hover.GetReference());
}

void rg_KorvelAnNiu1::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    if (const auto* button = dynamic_cast<const rg_KorvelAnNiu1*>(&other))
        CopyFrom(*button);
}

int32_t rg_KorvelAnNiu1::DefaultWidth() const
{
    return RoundScaled(500);
}

int32_t rg_KorvelAnNiu1::DefaultHeight() const
{
    return RoundScaled(350);
}

// --- creation ----------------------------------------------------------------------------------

void rg_KorvelAnNiu1::CreateChildren()
{
    ColourFormTooltip(GetWindow());
    rg_ZuJianBuJuQi::CreateChildren();
    BindEvents();
    Board.Hide();
    Board.SetFont(kDefaultFont);
    Board.CreateIn(*this, 0, 0, 1, 1, kBoardId);
    Face.CreateIn(*this, 0, 0, 1, 1, kFaceId);
}

void rg_KorvelAnNiu1::BindEvents()
{
    EventReady.Bind<&rg_KorvelAnNiu1::OnCreated>(*this);
    EventSized.Bind<&rg_KorvelAnNiu1::OnResize>(*this);
    EventShown.Bind<&rg_KorvelAnNiu1::OnReady>(*this);
    for (rg_painter* part : {&Board, &Face}) {
        part->EventLeftDown.Bind<&rg_KorvelAnNiu1::Press>(*this);
        part->EventLeftUp.Bind<&rg_KorvelAnNiu1::OnLeftButtonUp>(*this);
        part->EventLeftDoubleClick.Bind<&rg_KorvelAnNiu1::OnDoubleClick>(*this);
        part->EventRightDown.Bind<&rg_KorvelAnNiu1::OnRightButtonDown>(*this);
        part->EventRightUp.Bind<&rg_KorvelAnNiu1::OnRightButtonUp>(*this);
        part->EventMouseMove.Bind<&rg_KorvelAnNiu1::OnMouseMove>(*this);
        part->EventFocusGained.Bind<&rg_KorvelAnNiu1::OnFocusGained>(*this);
        part->EventFocusLost.Bind<&rg_KorvelAnNiu1::OnFocusLost>(*this);
        part->EventKeyDown.Bind<&rg_KorvelAnNiu1::OnKeyDown>(*this);
    }
}

int32_t rg_KorvelAnNiu1::OnCreated(CTesObject*)
{
    MeasureOwnWindows();
    if (!NoTabStop)
        Face.SetTabStop(true);
    return 0;
}

void rg_KorvelAnNiu1::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // SetFont below leaves the board's font alone for an empty text, so the default font is set
    // here first.
    if (FontText.IsEmpty())
        Board.SetFont(kDefaultFont);
    // The board's font follows a non-empty FontText; LineHeight from the board, and every SVG look rendered again at this button's size.
    SetFont(FontText.View(), true, true);
    // A hover image brightened from another normal image is no longer this one's: the next
    // hover makes it again.
    if (HoverBrightness != 0 && ImageSvg[0].GetSize() > 0 && ImageSvg[1].GetSize() == 0)
        Images[1].Adopt(nullptr);
    LayOutParts();
    Paint();
}

int32_t rg_KorvelAnNiu1::OnReady(CTesObject*)
{
    // Only the first show paints; later shows change nothing.
    if (Ready == 0) {
        Ready = 1;
        Paint();
    }
    return 0;
}

int32_t rg_KorvelAnNiu1::OnResize(CTesObject*)
{
    // A zero-sized client area lays out nothing and is not painted.
    if (LayOutParts())
        Paint();
    return 0;
}

bool rg_KorvelAnNiu1::LayOutParts()
{
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    if (width == 0 || height == 0)
        return false;
    Board.Move(0, 0, width, height);
    Face.Move(0, 0, width, height);
    return true;
}

// --- properties and images ---------------------------------------------------------------------

void rg_KorvelAnNiu1::SetText(std::u16string_view text)
{
    Caption = CWString(text);
    // Any line break in the caption marks it as multi-line.
    MultiLine = text.find(u'\n') != std::u16string_view::npos ? 1 : 0;
    Paint();
}

void rg_KorvelAnNiu1::SetFont(std::u16string_view fontText, bool noRepaint, bool forceImages)
{
    if (!fontText.empty()) {
        const CWString font(fontText);  // the text may be FontText itself
        Board.SetFont(font.View());
        FontText = font;
    }
    LineHeight = rg_Korvel_MingLingJi::MeasureTextHeight(Board, rg_Korvel_MingLingJi::LineHeightSampleText().View(),
                                                         FontText);
    // Images follow LineHeight unless both icon sides are set, so they are rendered again when the
    // new font may change their size, or when forced.
    if (IconWidth == 0 || IconHeight == 0 || forceImages) {
        for (int look = 0; look < 4; ++look) {
            if (ImageSvg[look].GetSize() > 0)
                SetImageFromSvg(ImageSvg[look], Images[look], true);
        }
    }
    if (!noRepaint)
        Paint();
}

void rg_KorvelAnNiu1::SetTooltip(std::u16string_view text)
{
    TooltipText = CWString(text);
    Face.SetTooltip(text);
}

void rg_KorvelAnNiu1::ReloadImages(bool noRepaint)
{
    for (int look = 0; look < 4; ++look) {
        if (ImageSvg[look].GetSize() > 0)
            SetImageFromSvg(ImageSvg[look], Images[look], true);
    }
    if (!noRepaint)
        Paint();
}

void rg_KorvelAnNiu1::SetImageFromSvg(CTesMem& svg, rg_WeiTuDuiXiangLei& image, bool noRepaint)
{
    // Without a window nothing is rendered and the image keeps what it had; the SVG bytes remain
    // for a later ReloadImages or MeasureOwnWindows.
    TransparentColor = 0;
    if (HasWindow()) {
        // With both icon sides set the image gets that size; otherwise it is a square with the
        // line height as its side.
        const bool ownSize = IconWidth != 0 && IconHeight != 0;
        const CTesMem bytes = rg_Korvel_MingLingJi::RenderCachedIcon(
            0, svg, ownSize ? IconWidth : LineHeight, ownSize ? IconHeight : LineHeight, IconBackground != 0 ? 1 : 0,
            ownSize ? 0 : 1, static_cast<uint32_t>(IconBackground));
        image.Adopt(CTesAppInstance::ImageFromBytes(bytes));
    }
    if (!noRepaint)
        Paint();
}

void rg_KorvelAnNiu1::SetImageFromResource(int32_t id)
{
    CTesAppInstance::LoadResource(id, ImageSvg[0]);
    SetImageFromSvg(ImageSvg[0], Images[0], false);
}

void rg_KorvelAnNiu1::SetBitmapFromResource(int32_t id)
{
    // Only the normal image is replaced: a non-empty ImageSvg[0] renders over it again at the next
    // ReloadImages.
    Images[0].Adopt(CTesAppInstance::LoadResourceImage(id));
    Paint();
}

// --- input -------------------------------------------------------------------------------------

int32_t rg_KorvelAnNiu1::OnMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    // Only the face feeds the hover tracker, whose leave event restores the rest look.
    if (source == &Face)
        m_Hover.OnMouseMove(&Face, x, y);
    // Only the rest look turns to hover; a pressed or disabled look is kept.
    if (State == 0) {
        State = 1;
        Paint();
    }
    MouseMoved.Fire(this, 0, x, y, keys);
    return 0;
}

int32_t rg_KorvelAnNiu1::OnHoverLeft(CTesObject*, CTesWinControl*, CTesWinControl*, int32_t)
{
    if (State != 3) {
        State = 0;
        Paint();
    }
    return 0;
}

int32_t rg_KorvelAnNiu1::Press(CTesObject*, int32_t, int32_t, int32_t)
{
    LastPressTick = static_cast<int64_t>(plat::GetTickCount64());
    ButtonDown = 1;
    if (State == 3) {
        Paint();
        return 0;
    }
    State = 2;
    // Checked flips before CheckChanged fires, so handlers see the new value. A return of 1 flips
    // it back and shows the rest look without firing Clicked.
    Checked = 1 - Checked;
    LifeMark mark(*this);
    if (CheckChanged.Fire(this, 0) == 1) {
        if (!mark.IsAlive())
            return 0;
        Checked = 1 - Checked;
        State = 0;
        Paint();
        return 0;
    }
    // A handler may have destroyed the button; then nothing of it is touched.
    if (!mark.IsAlive())
        return 0;
    Paint();
    // A CheckChanged handler that disabled the button prevents Clicked.
    if (State != 3)
        Clicked.Fire(this, 0);
    return 0;
}

bool rg_KorvelAnNiu1::IsLateSecondClick() const
{
    // True for a release that no press preceded since the last release, within 500 ms of the last
    // press, while the face has focus. In a double-click the second down comes as a double-click
    // message and does not call Press. For a down at 0 ms, an up, a double-click and then an up at
    // 250 ms, ButtonDown is 0 and 250 < 500, so that release counts as a press.
    return ButtonDown == 0 && static_cast<int64_t>(plat::GetTickCount64()) - LastPressTick < kSecondClickWindow &&
           HasFocus == 1;
}

int32_t rg_KorvelAnNiu1::OnLeftButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    if (IsLateSecondClick()) {
        LifeMark mark(*this);
        Press(source, x, y, keys);
        // Press fires events whose handlers may destroy the button.
        if (!mark.IsAlive())
            return 0;
    }
    ButtonDown = 0;
    if (State != 3)
        State = 1;
    Paint();
    return 0;
}

int32_t rg_KorvelAnNiu1::OnDoubleClick(CTesObject*, int32_t, int32_t, int32_t)
{
    if (State != 3)
        DoubleClicked.Fire(this, 0);
    return 0;
}

int32_t rg_KorvelAnNiu1::OnRightButtonDown(CTesObject*, int32_t, int32_t, int32_t)
{
    LastPressTick = static_cast<int64_t>(plat::GetTickCount64());
    ButtonDown = 1;
    if (State != 3)
        State = 2;
    Paint();
    return 0;
}

int32_t rg_KorvelAnNiu1::OnRightButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    // A late second right click repeats the right press, which renews LastPressTick.
    if (IsLateSecondClick())
        OnRightButtonDown(source, x, y, keys);
    ButtonDown = 0;
    if (State != 3)
        State = 1;
    Paint();
    if (State != 3)
        RightClicked.Fire(this, 0);
    return 0;
}

int32_t rg_KorvelAnNiu1::OnFocusGained(CTesObject* source)
{
    // Focus is tracked for the face only, the child that takes the tab stop.
    if (source == &Face)
        HasFocus = 1;
    return 0;
}

int32_t rg_KorvelAnNiu1::OnFocusLost(CTesObject* source)
{
    if (source == &Face)
        HasFocus = 0;
    return 0;
}

int32_t rg_KorvelAnNiu1::OnKeyDown(CTesObject* source, int32_t key, int32_t modifiers)
{
    // Only key presses on the face reach the button's KeyDown.
    if (source == &Face)
        KeyDown.Fire(this, 0, key, modifiers);
    return 0;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
