/*
 * Implements a pop-up colour chooser. ShowPopup opens the form beside an anchor window and pumps
 * messages until the form is destroyed, then returns m_State.result, which ChooseAndClose sets on
 * Enter, a bar click or a spectrum click. Every edit goes through SetCurrentColour, which fills
 * all the other fields from one colour and uses m_State.updating to ignore the change notices that
 * its own writes raise. The spectrum is a square grid of kSpectrumCells per side: hue follows the
 * row, lightness the row-plus-column diagonal, and saturation comes from the slider. Whole
 * drawings are cached per form size in one static map shared by every chooser.
 */
#include "controls/colour_chooser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "base/bitmap_object.h"
#include "base/child_controls.h"
#include "base/message_pump.h"
#include "base/split.h"
#include "base/text_array.h"
#include "controls/leading_number.h"
#include "drawing/color_helpers.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/message_helpers.h"
#include "foundation/key_state.h"
#include "foundation/text_cutting.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/clipboard.h"
#include "platform/system/clock.h"
#include "platform/window/application.h"
#include "platform/window/cursor.h"
#include "platform/window/input.h"
#include "platform/window/keys.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/tooltip.h"
#include "platform/window/window.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_tessur_MFCJieMian_base::rg_edit_box;
using rg_tessur_MFCJieMian_base::rg_painter;
using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

constexpr plat::COLORREF kTooltipTextColor = 0x008000;
constexpr plat::COLORREF kFrameColor = 0xFF8800;
constexpr plat::COLORREF kCellBorder = 0x999999;
constexpr char16_t kFieldFont[] = u"微软雅黑, 11, 0, 0, 0, 0, 0";
constexpr char16_t kBarFont[] = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr int32_t kCells = rg_KorvelYanSeXuanZeChuangKouLei::kSpectrumCells;
// Design width of the arrows beside a component field.
constexpr int32_t kArrowsWidth = 14;
// 240 / 29: the step of hue down the rows and of lightness along a diagonal.
constexpr double kCellStep = 8.275862068965518;

// A component typed beyond its range counts as the nearest end of it.
int32_t Component(const CTesWinControl& field, int32_t maximum)
{
    // LeadingNumber reads the number the text starts with; clamping it as a 64-bit value before
    // narrowing keeps a huge typed number from wrapping. Example: 300 in an R field counts as 255.
    return static_cast<int32_t>(std::clamp<int64_t>(LeadingNumber(field.GetText().View()), 0, maximum));
}

// 0x00BBGGRR <-> 0x00RRGGBB.
uint32_t SwapRedBlue(uint32_t colour)
{
    // Example: 0x00112233 becomes 0x00332211, and the top byte is dropped; applying it twice gives
    // back the low three bytes.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

EslTriple ToTriple(const rg_tessur_base::rg_ZhengShuShuZuLei& values)
{
    return {values.Get(0), values.Get(1), values.Get(2)};
}

uint32_t TripleColour(const EslTriple& esl)
{
    // Element 0 is hue, 1 saturation and 2 lightness, the same order as the E, S and L fields.
    return rg_Korvel_MingLingJi::HslToColor(esl[0], esl[1], esl[2]);
}

CWString Number(int64_t value)
{
    return CWString(static_cast<long long>(value));
}

// Rendered spectra by MakeLong(window width, window height), kept for the whole run.
std::map<int32_t, rg_WeiTuDuiXiangLei>& SpectrumCache()
{
    // Function-local and static, so one map is shared by every chooser; the key packs the form's
    // width and height, so a form of a new size misses and draws afresh.
    static std::map<int32_t, rg_WeiTuDuiXiangLei> cache;
    return cache;
}

// The pieces of "a, b, c" between the first "(" and the next ")", or of the whole text when
// that part gives none.
rg_tessur_base::rg_WenBenShuZuLei SplitComponents(std::u16string_view text)
{
    rg_tessur_base::rg_WenBenShuZuLei pieces;
    const CWString inner = rg_Korvel_MingLingJi::GetTextBetween(text, u"(", u")");
    // Example: "RGB (1, 2, 3)" splits the inner "1, 2, 3"; a bare "1,2,3" has no bracketed part,
    // so the whole text is split instead.
    if (SplitTextByText(inner.View(), pieces, u",", true, true) == 0)
        SplitTextByText(text, pieces, u",", true, true);
    return pieces;
}

}  // namespace

rg_KorvelJuZhongBianJiKuang::rg_KorvelJuZhongBianJiKuang()
{
    // Set in the constructor, so the centring is part of the style when the edit window is
    // created.
    Data().style |= plat::ES_CENTER;
}

// --- object ----------------------------------------------------------------------------------

rg_KorvelYanSeXuanZeChuangKouLei::rg_KorvelYanSeXuanZeChuangKouLei()
{
    // Borderless and without a control box, and kept hidden until OpenPopup places and shows it.
    SetBorderStyle(0);
    SetControlBox(false);
    Hide();
}

rg_KorvelYanSeXuanZeChuangKouLei::rg_KorvelYanSeXuanZeChuangKouLei(const rg_KorvelYanSeXuanZeChuangKouLei& other)
    : rg_KorvelYanSeXuanZeChuangKouLei()
{
    // Delegates to the default constructor first, so the copy gets the same borderless, hidden
    // set-up before the other's settings are taken.
    TakeSettings(other);
}

rg_KorvelYanSeXuanZeChuangKouLei& rg_KorvelYanSeXuanZeChuangKouLei::operator=(
    const rg_KorvelYanSeXuanZeChuangKouLei& other)
{
    TakeSettings(other);
    return *this;
}

template <class Self>
auto rg_KorvelYanSeXuanZeChuangKouLei::ChildrenOf(Self& self)
{
    // Both choosers list their children in this one order, which is how TakeChildSettings and
    // CounterpartOf pair each child with the other's child at the same place.
    return ChildList(self.RField, self.Surface, self.HexField, self.DecimalField, self.DecimalLabel, self.RgbLabel,
                     self.BField, self.GField, self.Spectrum, self.EField, self.LField, self.SField, self.Bar,
                     self.EslLabel, self.HexLabel, self.Slider, self.HintTimer, self.Frame, self.Arrows[0],
                     self.Arrows[1], self.Arrows[2], self.Arrows[3], self.Arrows[4], self.Arrows[5]);
}

void rg_KorvelYanSeXuanZeChuangKouLei::TakeSettings(const CTesWinControl& other)
{
    CTesWinForm::TakeSettings(other);
    // Only another chooser has a State and children to copy; a plain form, or the chooser itself,
    // stops after the base settings.
    const auto* chooser = dynamic_cast<const rg_KorvelYanSeXuanZeChuangKouLei*>(&other);
    if (!chooser || chooser == this)
        return;
    m_State = chooser->m_State;
    m_SavedBarText = chooser->m_SavedBarText;
    const auto mine = ChildrenOf(*this);
    const auto theirs = ChildrenOf(*chooser);
    TakeChildSettings(mine, theirs);
    // Arrows step a field of their own chooser, never one of the other's.
    for (size_t i = 0; i < std::size(Arrows); ++i) {
        // CounterpartOf maps the other's buddy to the child at the same place here; when it finds
        // none, the arrow keeps the buddy it had.
        if (CTesWinControl* buddy = CounterpartOf(chooser->Arrows[i].Buddy, mine, theirs))
            Arrows[i].Buddy = buddy;
    }
}

rg_KorvelYanSeXuanZeChuangKouLei::~rg_KorvelYanSeXuanZeChuangKouLei()
{
    // No child event may reach the chooser once its members start to go.
    UnbindEvents();
    StopListening();
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::DefaultWidth() const
{
    // Design sizes of 797 by 490, scaled for the DPI like every other design value here.
    return RoundScaled(797);
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::DefaultHeight() const
{
    return RoundScaled(490);
}

void rg_KorvelYanSeXuanZeChuangKouLei::ClearSpectrumCache()
{
    SpectrumCache().clear();
}

size_t rg_KorvelYanSeXuanZeChuangKouLei::SpectrumCacheSize()
{
    return SpectrumCache().size();
}

// --- showing -----------------------------------------------------------------------------------

bool rg_KorvelYanSeXuanZeChuangKouLei::OpenPopup(plat::HWND anchor, int32_t initialColour)
{
    // A chooser that is still showing is torn down, and its State and saved bar text are reset, so
    // a new showing starts from defaults rather than from the last pin or result.
    if (HasWindow()) {
        DestroyWindow();
        m_State = State{};
        m_SavedBarText = CWString();
    }
    Hide();
    if (!Create())
        return false;

    plat::RECT around{};
    // Without an anchor, or when its rectangle cannot be read, the zero rectangle puts the pop-up
    // at the screen's top-left corner: both comparisons below fail, so x and y stay 0.
    if (!anchor || !plat::GetWindowRect(anchor, &around))
        around = plat::RECT{};
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const int32_t screenWidth = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    const int32_t screenHeight = plat::GetSystemMetrics(plat::SM_CYSCREEN);
    // Open towards the side of the anchor with more room, aligned with its edge there.
    int32_t x = around.right > screenWidth - around.left ? around.right - width : around.left;
    int32_t y = around.top > screenHeight - around.bottom ? around.top - height : around.bottom;
    // The result is then pushed inside the screen; the right or bottom check runs last, so it wins
    // when the pop-up is larger than the screen.
    x = std::max(x, 0);
    if (x + width > screenWidth)
        x = screenWidth - width;
    y = std::max(y, 0);
    if (y + height > screenHeight)
        y = screenHeight - height;

    // Filled after Create, whose ready event sets it to zeros; OnSaturationChanged and pinning
    // need it to hold the starting colour.
    m_State.currentEsl = ToTriple(rg_Korvel_MingLingJi::ColorToHsl(static_cast<uint32_t>(initialColour)));
    Move(x, y, -1, -1);
    // kFromOther writes every field from the starting colour.
    SetCurrentColour(nullptr, initialColour, kFromOther);
    UpdateBarText();
    // The slider was created with redrawing off; it is turned on and refreshed only now that the
    // pop-up is fully set up.
    Slider.RedrawEnabled = 1;
    Slider.Refresh(rg_KorvelGunDongTiao1::kHotNone, 0, 1);
    Show();
    // Shown active, so that a click anywhere else deactivates and closes it.
    if (HasWindow())
        plat::SetActiveWindow(GetWindow());
    return HasWindow();
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::ShowPopup(plat::HWND anchor, int32_t initialColour)
{
    // Nothing could answer the chooser while the pump is paused or the input held: it would wait for ever.
    if (MessagePumpPause::Active() || IsUserInputHeld())
        return -1;
    if (!OpenPopup(anchor, initialColour))
        return -1;
    // Taken once at the start, so that a pop-up with no anchor is not closed on the first pass
    // because IsWindow of a null handle is false.
    const bool anchored = anchor && plat::IsWindow(anchor);
    while (HasWindow()) {
        // A quit meant for the main loop ends the showing without a choice and stays queued; so
        // does the anchor's end, since the caller that waits here is going with it.
        if (ProcessPendingMessages() != 0 || (anchored && !plat::IsWindow(anchor))) {
            DestroyWindow();
            break;
        }
        // Sleeps only while the pop-up is still up, so a choice made during the pump returns at
        // once.
        if (HasWindow())
            plat::Sleep(10);
    }
    // The colour ChooseAndClose stored, or whatever result was there when the window went another
    // way: deactivation, a quit, or the anchor's end.
    return m_State.result;
}

// --- children ----------------------------------------------------------------------------------

void rg_KorvelYanSeXuanZeChuangKouLei::CreateChildren()
{
    if (plat::HWND tooltip = GetFormTooltip())
        plat::SetTooltipTextColor(tooltip, kTooltipTextColor);
    // Bound before any child is made, so that notices sent during creation already reach their
    // handlers.
    BindEvents();

    struct FieldSetUp {
        rg_edit_box& field;
        int32_t left, top, width, height;
        intptr_t id;
        const char16_t* tooltip;
        rg_KorvelShangXiaJianTou* arrows;  // null: a field without arrows
    };
    // Each field's design rectangle, id and tooltip. The arrows follow the index of Arrows: 0 for
    // R, 1 for G, 2 for B, 3 for E, 4 for S and 5 for L.
    const FieldSetUp fields[] = {
        {RField, 234, 5, 32, 26, 101, u"R，红色分量，值范围 0-255。手动输入后回车即可完成设置", &Arrows[0]},
        {HexField, 73, 5, 90, 26, 103, u"颜色的十六进制。手动输入后回车即可完成设置", nullptr},
        {DecimalField, 73, 37, 90, 26, 104, u"颜色的十进制。手动输入后回车即可完成设置", nullptr},
        {BField, 337, 5, 32, 26, 107, u"B，蓝色分量，值范围 0-255。手动输入后回车即可完成设置", &Arrows[2]},
        {GField, 286, 5, 32, 26, 108, u"G，绿色分量，值范围 0-255。手动输入后回车即可完成设置", &Arrows[1]},
        {EField, 234, 37, 32, 26, 110, u"E，色调，值范围 0-240。手动输入后回车即可完成设置", &Arrows[3]},
        {LField, 337, 37, 32, 26, 111, u"L，亮度，值范围 0-240。手动输入后回车即可完成设置", &Arrows[5]},
        {SField, 286, 37, 32, 26, 112, u"S，饱和度，值范围 0-240。手动输入后回车即可完成设置", &Arrows[4]},
    };
    for (const FieldSetUp& setUp : fields) {
        setUp.field.SetFont(kFieldFont);
        setUp.field.CreateIn(*this, RoundScaled(setUp.left), RoundScaled(setUp.top), RoundScaled(setUp.width),
                             RoundScaled(setUp.height), setUp.id);
        setUp.field.SetTooltip(setUp.tooltip);
        if (setUp.arrows) {
            // The arrows fill the gap right of the field; the range is the one a byte allows,
            // and the change event keeps E, S and L within theirs.
            setUp.arrows->Buddy = &setUp.field;
            setUp.arrows->Minimum = 0;
            setUp.arrows->Maximum = 255;
            // Example: R at design x 234 and width 32 gets its arrows at design x 266, 14 wide.
            setUp.arrows->CreateIn(*this, RoundScaled(setUp.left + setUp.width), RoundScaled(setUp.top), RoundScaled(kArrowsWidth),
                                   RoundScaled(setUp.height));
        }
    }

    // Stays hidden: the spectrum is drawn on it and then copied onto Spectrum by CopyDC.
    Surface.Hide();
    Surface.CreateIn(*this, RoundScaled(205), RoundScaled(147), RoundScaled(557), RoundScaled(358), 102);

    struct LabelSetUp {
        rg_tessur_MFCJieMian_base::rg_label& label;
        const char16_t* text;
        int32_t left, top, width, height;
        intptr_t id;
        const char16_t* tooltip;
    };
    const LabelSetUp labels[] = {
        {DecimalLabel, u"10进制：", 6, 37, 70, 26, 105, u"点击粘贴10进制颜色值，右击则复制。"},
        {RgbLabel, u"RGB：", 186, 5, 51, 26, 106, u"点击粘贴 RGB(128,128,128)，右击则复制。"},
        {EslLabel, u"ESL：", 186, 37, 51, 26, 114, u"点击粘贴ESL (128,240,120)，右击则复制。"},
        {HexLabel, u"16进制：", 6, 5, 70, 26, 115, u"点击粘贴16进制颜色值，右击则复制。"},
    };
    for (const LabelSetUp& setUp : labels) {
        setUp.label.SetFont(kFieldFont);
        setUp.label.SetText(setUp.text);
        setUp.label.CreateIn(*this, RoundScaled(setUp.left), RoundScaled(setUp.top), RoundScaled(setUp.width),
                             RoundScaled(setUp.height), setUp.id);
        // The hand cursor marks each label as clickable: a left click pastes and a right click
        // copies.
        setUp.label.SetCursor(plat::IDC_HAND);
        setUp.label.SetTooltip(setUp.tooltip);
    }

    Spectrum.CreateIn(*this, RoundScaled(6), RoundScaled(68), RoundScaled(570), RoundScaled(358), 109);

    Bar.SetFont(kBarFont);
    Bar.SetText(u"当前颜色");
    Bar.CreateIn(*this, RoundScaled(407), RoundScaled(37), RoundScaled(382), RoundScaled(26), 113);
    Bar.SetTooltip(u"点击完成设置");

    // A scroll bar that paints later dispatches the messages waiting first: it stays unpainted
    // until the pop-up is set up, so that nothing else runs while it is being made.
    // The slider starts at the saturation (position 1 for the full one, a copy's may be less);
    // the cached spectra are of the full saturation, so that the one of this size is drawn anew.
    Slider.Step = 10;
    Slider.Maximum = 241;
    // Saturation is 241 minus the slider position. Example: a copied saturation of 200 starts the
    // slider at 41.
    Slider.Position = 241 - m_State.saturation;
    if (m_State.saturation != 240)
        SpectrumCache().erase(CacheKey());
    Slider.RedrawEnabled = 0;
    Slider.CreateIn(*this, RoundScaled(407), RoundScaled(8), RoundScaled(382), RoundScaled(19), 116);

    HintTimer.CreateIn(*this, RoundScaled(672), RoundScaled(218), RoundScaled(21), RoundScaled(21), 117);

    // Made last, the frame board lies behind every other child: only its outline shows.
    Frame.Hide();
    // After Relayout it covers the whole form and draws only a hollow outline.
    Frame.CreateIn(*this, RoundScaled(237), RoundScaled(122), RoundScaled(557), RoundScaled(358), 118);
    Frame.SetPen(0, 1, kFrameColor);
    Frame.SetBrush(rg_painter::kBrushHollow, 0);
}

void rg_KorvelYanSeXuanZeChuangKouLei::BindEvents()
{
    // The form's own ready, destroyed, sized and deactivated events; deactivation closes the
    // pop-up.
    EventReady.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnCreated>(*this);
    EventDestroyed.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnDestroyed>(*this);
    EventSized.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::Relayout>(*this);
    EventDeactivated.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnDeactivated>(*this);
    // All eight fields take Enter to choose, and take a double-click, though the double-click
    // handler acts only for the decimal and hex fields.
    for (rg_edit_box* field : {static_cast<rg_edit_box*>(&RField), static_cast<rg_edit_box*>(&GField),
                               static_cast<rg_edit_box*>(&BField), static_cast<rg_edit_box*>(&EField),
                               static_cast<rg_edit_box*>(&SField), static_cast<rg_edit_box*>(&LField),
                               &HexField, &DecimalField}) {
        field->EventKeyDown.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnFieldKeyDown>(*this);
        field->EventLeftDoubleClick.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnFieldDoubleClick>(*this);
    }
    // Every label and the bar get all three mouse handlers; each handler checks its source, so
    // paste and copy act only on the four labels and choosing acts only on the bar.
    for (rg_tessur_MFCJieMian_base::rg_label* label : {&RgbLabel, &EslLabel, &DecimalLabel, &HexLabel, &Bar}) {
        label->EventLeftDown.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnPaste>(*this);
        label->EventRightUp.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnCopy>(*this);
        label->EventLeftUp.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnBarClick>(*this);
    }
    Spectrum.EventMouseMove.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnSpectrumMove>(*this);
    Spectrum.EventLeftUp.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnSpectrumClick>(*this);
    Spectrum.EventRightUp.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnTogglePin>(*this);
    Slider.PositionChanged.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnSaturationChanged>(*this);
    HintTimer.EventTick.Bind<&rg_KorvelYanSeXuanZeChuangKouLei::OnHintTimer>(*this);
}

// --- form events -------------------------------------------------------------------------------

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnCreated(CTesObject*)
{
    // Zeros, so that both optional triples hold a value from the moment the form is ready.
    m_State.currentEsl = EslTriple{0, 0, 0};
    m_State.hoveredEsl = EslTriple{0, 0, 0};
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnDestroyed(CTesObject*)
{
    // Only spectra of the full saturation stay cached across showings.
    if (m_State.saturation != 240)
        SpectrumCache().erase(CacheKey());
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnDeactivated(CTesObject*)
{
    // Closes without setting a result; ShowPopup's loop sees the window gone and returns.
    DestroyWindow();
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::Relayout(CTesObject*)
{
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // Nothing is laid out before the spectrum child exists, or while the client area has no size.
    if (width == 0 || height == 0 || !Spectrum.HasWindow())
        return 0;
    // The gap between cells is one unit per 200 client pixels, and at least 2. Example: a width of
    // 797 gives 3.
    m_State.unit = std::max(2, width / 200);
    const int32_t spectrumLeft = Spectrum.GetLeft();
    // The surface keeps the spectrum's left margin on both sides and at the bottom.
    Surface.Move(kTesDefault, kTesDefault, width - 2 * spectrumLeft, height - Spectrum.GetTop() - spectrumLeft);
    Spectrum.Move(kTesDefault, kTesDefault, Surface.GetClientWidth(), Surface.GetClientHeight());
    // The bar and the slider end where the spectrum's last cell ends, half a unit in from the
    // spectrum's right edge.
    const int32_t barWidth = spectrumLeft + Spectrum.GetWidth() - m_State.unit / 2 - Bar.GetLeft();
    Bar.SetWidth(barWidth);
    Slider.SetWidth(barWidth);

    // Redrawing is off while the frame is moved and its rectangle drawn, so it repaints once at
    // the end.
    Frame.SetRedraw(false);
    Frame.Move(0, 0, width, height);
    Frame.DrawRect(0, 0, width, height);
    Frame.SetRedraw(true);
    Frame.Show();
    Frame.RequestRepaint();

    // (-1, -1) asks for the whole spectrum, taken from the cache when one of this form size is
    // stored.
    DrawSpectrum(-1, -1);
    return 0;
}

bool rg_KorvelYanSeXuanZeChuangKouLei::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    // An edit's change notice comes as WM_COMMAND with the edit's window in lParam; OnFieldChanged
    // matches the fields by their windows.
    if (message.message == plat::WM_COMMAND && message.lParam != 0 &&
        plat::HIWORD(message.wParam) == plat::EN_CHANGE)
        OnFieldChanged(reinterpret_cast<plat::HWND>(message.lParam));
    // When handling the change destroyed the chooser, the message counts as handled and the base
    // class is not entered.
    if (!mark.IsAlive())
        return true;
    return CTesWinForm::HandleWindowMessage(message, mark);
}

// --- the current colour ------------------------------------------------------------------------

void rg_KorvelYanSeXuanZeChuangKouLei::SetCurrentColour(EslTriple* triple, int32_t colour, int32_t source)
{
    // Writing the fields raises a change notice for each of them; the flag makes those nested
    // calls return, so one edit updates the others once.
    if (m_State.updating)
        return;
    m_State.updating = 1;

    EslTriple scratch{};
    // Without a given triple, the scratch one takes the converted E, S and L, which are still
    // written to their fields.
    EslTriple& esl = triple ? *triple : scratch;
    uint32_t resolved;
    // kFromTriple: the colour is computed from the given E, S and L. Otherwise the number is the
    // colour, and E, S and L are derived from it.
    if (colour == kFromTriple) {
        resolved = TripleColour(esl);
    } else {
        resolved = static_cast<uint32_t>(colour);
        // -1 is taken as white, and 0xFF000000 as the button face colour.
        if (colour == -1)
            resolved = 0xFFFFFF;
        else if (resolved == 0xFF000000u)
            resolved = plat::GetSysColor(plat::COLOR_BTNFACE);
        // A hexadecimal text of more than three bytes keeps only the colour's three.
        resolved &= 0xFFFFFF;
        esl = ToTriple(rg_Korvel_MingLingJi::ColorToHsl(resolved));
    }
    // The decimal field shows the swapped 0xRRGGBB form, while R, G and B read the low, middle and
    // high byte of the internal order. Example: 0x0000FF gives R 255 and the decimal 16711680.
    const uint32_t swapped = SwapRedBlue(resolved);

    // The field the edit came from is skipped, so its text stays as it was typed.
    if (source != kFromDecimal)
        DecimalField.SetText(Number(swapped).View());
    if (source != kFromHex)
        HexField.SetText(rg_Korvel_MingLingJi::ColorToHexText(static_cast<int32_t>(resolved)).View());
    if (source != kFromRgb) {
        RField.SetText(Number(resolved & 0xFF).View());
        GField.SetText(Number((resolved >> 8) & 0xFF).View());
        BField.SetText(Number((resolved >> 16) & 0xFF).View());
    }
    if (source != kFromEsl) {
        EField.SetText(Number(esl[0]).View());
        SField.SetText(Number(esl[1]).View());
        LField.SetText(Number(esl[2]).View());
    }

    // The hint text in a colour that stands out from the bar's.
    const EslTriple bar = ToTriple(rg_Korvel_MingLingJi::ColorToHsl(swapped));
    // Each part is shifted and wraps to stay within 0-240. Example: hue 200, saturation 220 and
    // lightness 50 give 20, 20 and 200.
    const int32_t hue = bar[0] + 60 <= 240 ? bar[0] + 60 : bar[0] - 180;
    const int32_t saturation = bar[1] + 40 <= 240 ? bar[1] + 40 : bar[1] - 200;
    const int32_t lightness = bar[2] - 90 < 0 ? bar[2] - 90 + 240 : bar[2] - 90;
    Bar.SetBackColor(resolved);
    Bar.SetTextColor(rg_Korvel_MingLingJi::HslToColor(hue, saturation, lightness));

    m_State.updating = 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::DecimalFieldColour() const
{
    // The decimal text is in 0xRRGGBB order; it is clamped to 24 bits and swapped back. Example:
    // 16711680 gives 0x0000FF.
    const int64_t number = std::clamp<int64_t>(LeadingNumber(DecimalField.GetText().View()), 0, 0xFFFFFF);
    return static_cast<int32_t>(SwapRedBlue(static_cast<uint32_t>(number)));
}

void rg_KorvelYanSeXuanZeChuangKouLei::OnFieldChanged(plat::HWND field)
{
    // The updating flag also covers PasteComponents while it fills three fields in a row.
    if (m_State.updating || !field)
        return;
    if (field == EField.GetWindow() || field == SField.GetWindow() || field == LField.GetWindow()) {
        // E, S and L are read together, each clamped to 0-240, so a change in any one of them
        // rebuilds the colour from all three.
        EslTriple esl{Component(EField, 240), Component(SField, 240), Component(LField, 240)};
        SetCurrentColour(&esl, kFromTriple, kFromEsl);
    } else if (field == RField.GetWindow() || field == GField.GetWindow() || field == BField.GetWindow()) {
        // The internal order puts blue in the high byte and red in the low one.
        const int32_t colour = Component(BField, 255) << 16 | Component(GField, 255) << 8 | Component(RField, 255);
        SetCurrentColour(nullptr, colour, kFromRgb);
    } else if (field == DecimalField.GetWindow()) {
        SetCurrentColour(nullptr, DecimalFieldColour(), kFromDecimal);
    } else if (field == HexField.GetWindow()) {
        SetCurrentColour(nullptr, rg_Korvel_MingLingJi::HexTextToColor(HexField.GetText().View()), kFromHex);
    }
}

void rg_KorvelYanSeXuanZeChuangKouLei::ChooseAndClose(int32_t colour)
{
    // Destroying the window ends ShowPopup's loop, which then returns this result.
    m_State.result = colour;
    DestroyWindow();
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnFieldKeyDown(CTesObject*, int32_t key, int32_t)
{
    // Every edit rewrites the decimal field, so it holds the colour of the last edit.
    if (key == plat::VK_RETURN)
        ChooseAndClose(DecimalFieldColour());
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnFieldDoubleClick(CTesObject* source, int32_t, int32_t, int32_t)
{
    std::u16string copied;
    if (source == &DecimalField) {
        copied = Number(DecimalFieldColour()).View();
    } else if (source == &HexField) {
        // The copied text is in the swapped 0xRRGGBB order: the first character ColorToHexText
        // puts out is replaced by "0x".
        const int32_t colour = rg_Korvel_MingLingJi::HexTextToColor(HexField.GetText().View());
        const CWString hex = rg_Korvel_MingLingJi::ColorToHexText(static_cast<int32_t>(SwapRedBlue(colour)));
        copied = u"0x" + std::u16string(hex.View().substr(1));
    } else {
        return 0;
    }
    plat::SetClipboardText(copied);
    ShowHint(u"已复制Tessur颜色:" + copied);
    return 0;
}

// --- labels and the bar ------------------------------------------------------------------------

void rg_KorvelYanSeXuanZeChuangKouLei::PasteComponents(std::u16string_view clipboard, bool rgb)
{
    const rg_tessur_base::rg_WenBenShuZuLei pieces = SplitComponents(clipboard);
    // Anything other than exactly three pieces shows the format hint in the bar and changes
    // nothing.
    if (pieces.GetCount() != 3) {
        ShowHint(rgb ? u"你粘贴的RGB不合规，格式为 RGB (128,128,128)" : u"你粘贴的ESL不合规，格式为 ESL (128,240,120)");
        return;
    }
    // An RGB paste goes into R, G and B, and an ESL paste into E, S and L, in that order.
    rg_edit_box* targets[3] = {&RField, &GField, &BField};
    if (!rgb) {
        targets[0] = &EField;
        targets[1] = &SField;
        targets[2] = &LField;
    }
    // With the flag set, the first two writes do not recolour from fields that are only half
    // filled.
    m_State.updating = 1;
    for (int index = 0; index < 3; ++index)
        targets[index]->SetText(Number(LeadingNumber(pieces.GetView(index))).View());
    m_State.updating = 0;
    // Made current from here: the last field's text may not have changed, and then it tells nobody.
    OnFieldChanged(targets[2]->GetWindow());
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnPaste(CTesObject* source, int32_t, int32_t, int32_t)
{
    const std::u16string clipboard = plat::GetClipboardText();
    // A decimal or hex paste only sets the field's text; the change notice that follows makes it
    // the current colour.
    if (source == &RgbLabel || source == &EslLabel)
        PasteComponents(clipboard, source == &RgbLabel);
    else if (source == &DecimalLabel)
        DecimalField.SetText(clipboard);
    else if (source == &HexLabel)
        HexField.SetText(clipboard);
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnCopy(CTesObject* source, int32_t, int32_t, int32_t)
{
    auto joined = [](std::u16string_view prefix, const CTesWinControl& a, const CTesWinControl& b,
                     const CTesWinControl& c) {
        // Example: fields holding 1, 2 and 3 give "RGB (1,2,3)", the form that SplitComponents
        // reads back.
        return std::u16string(prefix) + std::u16string(a.GetText().View()) + u"," +
               std::u16string(b.GetText().View()) + u"," + std::u16string(c.GetText().View()) + u")";
    };
    std::u16string copied;
    if (source == &RgbLabel)
        copied = joined(u"RGB (", RField, GField, BField);
    else if (source == &EslLabel)
        copied = joined(u"ESL (", EField, SField, LField);
    else if (source == &HexLabel)
        copied = HexField.GetText().View();
    else if (source == &DecimalLabel)
        copied = DecimalField.GetText().View();
    else
        return 0;
    plat::SetClipboardText(copied);
    ShowHint(u"已复制");
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnBarClick(CTesObject* source, int32_t, int32_t, int32_t)
{
    if (source == &Bar)
        ChooseAndClose(DecimalFieldColour());
    return 0;
}

void rg_KorvelYanSeXuanZeChuangKouLei::ShowHint(std::u16string_view text)
{
    // A hint over a hint keeps the text from before the first, which the tick brings back.
    if (!HintTimer.IsRunning())
        m_SavedBarText = Bar.GetText();
    Bar.SetText(text);
    // A one-second period: the first tick restores the saved text and stops the timer.
    HintTimer.SetPeriod(1000);
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnHintTimer(CTesObject*)
{
    // Stopped first, so that the hint lasts a single period.
    HintTimer.SetPeriod(0);
    // The tick may come after the window has gone; the bar is then left alone.
    if (HasWindow())
        Bar.SetText(m_SavedBarText.View());
    return 0;
}

void rg_KorvelYanSeXuanZeChuangKouLei::UpdateBarText()
{
    std::u16string text = u"当前颜色 ";
    text += m_State.pinned ? u"(已钉.同色右击解钉.不同色右击再钉)" : u"(右击下面色格可钉住数值不动)";
    // The saturation is named in the bar only when it is not the full 240.
    if (m_State.saturation != 240)
        text += u" 饱和度" + std::u16string(Number(m_State.saturation).View());
    Bar.SetText(text);
}

// --- the spectrum ------------------------------------------------------------------------------

int32_t rg_KorvelYanSeXuanZeChuangKouLei::CacheKey() const
{
    // The whole form's size, not the surface's: the cache keeps one image per form size.
    return rg_Korvel_MingLingJi::MakeLong(GetWidth(), GetHeight());
}

rg_KorvelYanSeXuanZeChuangKouLei::Cell rg_KorvelYanSeXuanZeChuangKouLei::CellRect(int32_t row, int32_t column) const
{
    const int32_t unit = m_State.unit;
    // The surface's client size less one gap unit per cell, shared evenly. Cell c starts at
    // floor(c times the cell size) plus c units plus half a unit.
    const double cellWidth = (Surface.GetClientWidth() - kCells * unit) / static_cast<double>(kCells);
    const double cellHeight = (Surface.GetClientHeight() - kCells * unit) / static_cast<double>(kCells);
    return Cell{static_cast<int32_t>(column * cellWidth) + unit * column + unit / 2,
                static_cast<int32_t>(row * cellHeight) + unit * row + unit / 2, static_cast<int32_t>(cellWidth),
                static_cast<int32_t>(cellHeight)};
}

EslTriple rg_KorvelYanSeXuanZeChuangKouLei::CellEsl(int32_t row, int32_t column) const
{
    // Hue grows by kCellStep per row; lightness grows by kCellStep per step of row plus column and
    // folds back past 240. Example: row 20, column 15 gives hue 165 and lightness 289, which folds
    // to 191.
    const int32_t lightness = static_cast<int32_t>((row + column) * kCellStep);
    return {static_cast<int32_t>(row * kCellStep), m_State.saturation, lightness <= 240 ? lightness : 480 - lightness};
}

void rg_KorvelYanSeXuanZeChuangKouLei::DrawSpectrum(int32_t x, int32_t y)
{
    // Nothing is drawn once a result other than -1 is set, or before the surface exists.
    if (m_State.result != -1 || !Surface.HasWindow())
        return;
    const bool whole = x == -1 && y == -1;
    if (whole) {
        auto cached = SpectrumCache().find(CacheKey());
        if (cached != SpectrumCache().end()) {
            // A cached image of this form size is blitted and copied to the spectrum, instead of
            // drawing every cell.
            Surface.DrawImage(cached->second.GetHandle(), 0, 0, -1, -1, 1);
            rg_painter::CopyDC(Surface, Spectrum);
            return;
        }
        Surface.Clear();
    }

    // The hovered cell is found anew on each move; none is left when the pointer lies between
    // cells or outside the grid.
    m_State.hoveredRow = -1;
    m_State.hoveredColumn = -1;
    int32_t oldRow = -1;
    int32_t oldColumn = -1;
    if (!whole) {
        // Ctrl holds the highlighted cell while the mouse moves on.
        if (rg_Korvel_MingLingJi::IsKeyDown(plat::VK_CONTROL))
            return;
        const double cellWidth = (Surface.GetClientWidth() - kCells * m_State.unit) / static_cast<double>(kCells);
        const double cellHeight = (Surface.GetClientHeight() - kCells * m_State.unit) / static_cast<double>(kCells);
        // The break leaves the column loop, and the hoveredRow test then stops the row loop.
        for (int32_t row = 0; row < kCells && m_State.hoveredRow < 0; ++row) {
            for (int32_t column = 0; column < kCells; ++column) {
                const Cell cell = CellRect(row, column);
                if (cell.left < x && x <= cell.left + cellWidth && cell.top <= y && y <= cell.top + cellHeight) {
                    m_State.hoveredRow = row;
                    m_State.hoveredColumn = column;
                    break;
                }
            }
        }
        // Still over the highlighted cell, or still over none: there is nothing to redraw.
        if (m_State.hoveredRow == m_State.highlightedRow && m_State.hoveredColumn == m_State.highlightedColumn)
            return;
        oldRow = m_State.highlightedRow;
        oldColumn = m_State.highlightedColumn;
        m_State.highlightedRow = m_State.hoveredRow;
        m_State.highlightedColumn = m_State.hoveredColumn;
    }
    // The changed cells are drawn and copied to the visible spectrum, and the surface is stored
    // when the cache has no image of this size.
    DrawCells(whole, oldRow, oldColumn);
    rg_painter::CopyDC(Surface, Spectrum);
    StoreSpectrum();
}

void rg_KorvelYanSeXuanZeChuangKouLei::DrawCells(bool all, int32_t oldRow, int32_t oldColumn)
{
    const int32_t half = m_State.unit / 2;
    // Drawing the hovered cell is also what makes its colour current unless pinned; hoveredEsl is
    // kept even when pinned, for a click or a re-pin.
    auto drawCell = [&](int32_t row, int32_t column) {
        const EslTriple esl = CellEsl(row, column);
        const bool hovered = row == m_State.hoveredRow && column == m_State.hoveredColumn;
        if (hovered) {
            m_State.hoveredEsl = esl;
            if (!m_State.pinned) {
                m_State.currentEsl = esl;
                SetCurrentColour(&*m_State.currentEsl, kFromTriple, kFromOther);
            }
        }
        // The hovered cell is drawn half a unit larger on every side, reaching into the gaps.
        const int32_t grow = hovered ? half : 0;
        const Cell cell = CellRect(row, column);
        Surface.SetPen(0, 1, kCellBorder);
        Surface.SetBrush(rg_painter::kBrushSolid, TripleColour(esl));
        Surface.DrawRect(cell.left - grow, cell.top - grow, cell.left + cell.width + grow, cell.top + cell.height + grow);
    };
    if (all) {
        for (int32_t row = 0; row < kCells; ++row)
            for (int32_t column = 0; column < kCells; ++column)
                drawCell(row, column);
        return;
    }
    if (oldRow >= 0 && oldColumn >= 0) {
        // The enlarged look of the cell that was highlighted goes first.
        const plat::COLORREF face = plat::GetSysColor(plat::COLOR_BTNFACE);
        // The cell's enlarged rectangle is painted over in the button face colour, then the cell
        // is drawn again at its normal size.
        const Cell cell = CellRect(oldRow, oldColumn);
        Surface.SetPen(0, 1, face);
        Surface.SetBrush(rg_painter::kBrushSolid, face);
        Surface.DrawRect(cell.left - half, cell.top - half, cell.left + cell.width + half, cell.top + cell.height + half);
        drawCell(oldRow, oldColumn);
    }
    if (m_State.hoveredRow >= 0)
        drawCell(m_State.hoveredRow, m_State.hoveredColumn);
}

void rg_KorvelYanSeXuanZeChuangKouLei::StoreSpectrum()
{
    // One image per key: a stored size is never replaced, so a saturation change has to erase its
    // key first.
    const int32_t key = CacheKey();
    if (SpectrumCache().contains(key))
        return;
    // The surface's drawing DC is read under the surface's own lock.
    std::lock_guard<std::recursive_mutex> lock(Surface.Lock());
    plat::HDC source = Surface.GetDrawingDC();
    const int32_t width = Surface.GetClientWidth();
    const int32_t height = Surface.GetClientHeight();
    if (!source || width <= 0 || height <= 0)
        return;
    plat::HBITMAP copy = plat::CreateCompatibleBitmap(source, width, height);
    // A memory DC holds the new bitmap while the surface's pixels are copied into it; the bitmap
    // is deselected before the DC is deleted, so the bitmap outlives the DC.
    plat::HDC target = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP previous = plat::SelectObject(target, copy);
    plat::BitBlt(target, 0, 0, width, height, source, 0, 0, plat::SRCCOPY);
    plat::SelectObject(target, previous);
    plat::DeleteDC(target);
    SpectrumCache().emplace(key, rg_WeiTuDuiXiangLei(copy));
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnSpectrumMove(CTesObject*, int32_t x, int32_t y, int32_t)
{
    DrawSpectrum(x, y);
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnSpectrumClick(CTesObject*, int32_t, int32_t, int32_t)
{
    // Only a click on a cell under the pointer chooses; the hovered ESL becomes the colour, even
    // while pinned.
    if (m_State.hoveredRow >= 0 && m_State.hoveredEsl)
        ChooseAndClose(static_cast<int32_t>(TripleColour(*m_State.hoveredEsl)));
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnTogglePin(CTesObject*, int32_t x, int32_t y, int32_t)
{
    // A right click with no highlighted cell does nothing.
    if (m_State.highlightedRow < 0)
        return 0;
    // While pinned, a right click on a different cell moves the pin there and a click on the same
    // cell unpins. While unpinned, a right click pins the current colour.
    if (m_State.pinned && m_State.hoveredEsl && m_State.hoveredEsl != m_State.currentEsl) {
        m_State.currentEsl = m_State.hoveredEsl;
        SetCurrentColour(&*m_State.currentEsl, kFromTriple, kFromOther);
        return 0;
    }
    m_State.pinned = m_State.pinned ? 0 : 1;
    UpdateBarText();
    // After unpinning, the highlight is forgotten, so the redraw at the pointer treats the cell as
    // new and makes its colour current.
    if (!m_State.pinned) {
        m_State.highlightedRow = -1;
        DrawSpectrum(x, y);
    }
    return 0;
}

int32_t rg_KorvelYanSeXuanZeChuangKouLei::OnSaturationChanged(CTesObject*, int32_t position)
{
    // The scroll bar also reports the position it is first painted at, which changes nothing.
    if (!m_State.currentEsl || 241 - position == m_State.saturation)
        return 0;
    // Example: position 41 gives saturation 200, which also becomes the current colour's S.
    m_State.saturation = 241 - position;
    (*m_State.currentEsl)[1] = m_State.saturation;
    SetCurrentColour(&*m_State.currentEsl, kFromTriple, kFromOther);
    UpdateBarText();
    // The cached image of this size was drawn at the old saturation, so it is dropped before the
    // whole spectrum is drawn again.
    SpectrumCache().erase(CacheKey());
    DrawSpectrum(-1, -1);
    return 0;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
