// rg_KorvelAnNiu1, the owner-drawn push button: an image and a caption in four looks, with
// hover, press, toggle and check-glyph handling.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/bitmap_object.h"
#include "base/container.h"
#include "base/mem.h"
#include "base/painter.h"
#include "base/wstring.h"
#include "foundation/hover_tracker.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_tessur_MFCJieMian_base::rg_painter;
using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

// What a button looks like and what it knows of its input. Users write these fields directly
// and then call Paint; copies take them all (the bitmaps shared, the rest copied), except that a
// button with windows measures LineHeight and renders its SVG images itself.
struct ButtonFields {
    // In colour fields: not set (the normal look's colour counts), the system's button face, and
    // the colour in InheritColor.
    static constexpr int32_t kColorUnset = -2;
    static constexpr int32_t kColorButtonFace = -1;
    static constexpr int32_t kColorInherited = static_cast<int32_t>(0xFF000000u);

    // The look: 0 normal, 1 hover, 2 pressed, 3 disabled. In state 3 only MouseMoved and KeyDown
    // are fired and no handler changes the state.
    int32_t State = 0;
    CWString Caption;
    int32_t MultiLine = 0;       // the caption holds a line break (kept by SetText)
    CWString FontText;           // empty: the font given at creation
    CWString TooltipText;
    int32_t LineHeight = 0;      // the font's line height, taken by SetFont
    int32_t CenterContent = 1;   // image, gap and caption centred as a block, else from the margin
    int32_t CenterLines = 1;     // lines of a multi-line caption centred on the widest
    int32_t Gap = 5;             // between image and caption, design pixels
    int32_t Margin = 5;          // smallest left inset of the content, design pixels
    int32_t ToggleMode = 0;      // a checked button shows the pressed look
    int32_t Checked = 0;         // flipped by every press
    int32_t CheckKind = 0;       // with ToggleMode: 1 a glyph as high as the face less the gap,
                                 // 2 one as high as the caption; in place of the image
    int32_t RoundGlyph = 0;      // the glyph is a disc rather than a box
    int32_t HoverBrightness = 0; // the hover image, when none is set, is the normal one this much brighter
    int32_t RedrawEnabled = 1;   // 0: Paint does nothing
    int32_t ImageWidth = 0;      // 0: the image's own size, else stretched to it
    int32_t ImageHeight = 0;
    int32_t ImageFill = 0;       // the image covers the button; no border, no caption
    int32_t TransparentColor = 0;  // 0: images through their alpha; else this colour is left out
    int32_t InheritColor = -1;
    int32_t IconWidth = 0;       // size of rendered SVG images; 0 in either: squares of LineHeight
    int32_t IconHeight = 0;
    int32_t IconBackground = 0;  // 0: SVG images rendered transparent, else opaque on this colour
    int32_t NoTabStop = 0;
    // Per look: normal, hover, pressed, disabled.
    int32_t CaptionColors[4] = {0, 0x0000FF, kColorUnset, 0xC0C0C0};
    int32_t BackColors[4] = {0xECECEC, 0xFBF1E5, 0xFBF1E5, kColorUnset};
    int32_t BorderColors[4] = {0xC0C0C0, 0xDB8417, kColorUnset, kColorUnset};
    CTesMem ImageSvg[4];
    rg_WeiTuDuiXiangLei Images[4];

    // Input state, kept by the button.
    int32_t Ready = 0;       // shown at least once; nothing is painted before
    int32_t ButtonDown = 0;  // between a press and the next release
    int32_t HasFocus = 0;
    int64_t LastPressTick = 0;
};

// A component with three parts: a hidden board on which every look is composed, the visible
// face that takes the mouse and the keys and shows a copy of the board, and a hover tracker
// that puts the normal look back once the cursor has left.
class rg_KorvelAnNiu1 : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi, public ButtonFields {
    TES_CLASS(rg_KorvelAnNiu1, rg_ZuJianBuJuQi, "rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1")

    static constexpr intptr_t kBoardId = 101;
    static constexpr intptr_t kFaceId = 103;
    static constexpr std::u16string_view kDefaultFont = u"微软雅黑, 11, 0, 0, 0, 0, 0";

    rg_KorvelAnNiu1();
    // A copy takes the container's settings, the fields and the children's settings of the
    // other; it has no window or bindings. Assignment takes the same and keeps the button's own
    // windows.
    rg_KorvelAnNiu1(const rg_KorvelAnNiu1& other);
    rg_KorvelAnNiu1& operator=(const rg_KorvelAnNiu1& other);
    ~rg_KorvelAnNiu1() override;

    // Events: handlers get (receiver, the button, pass-through) and then the arguments.
    TesMouseEvent MouseMoved;      // x, y, key flags: every move over the face, in every state
    TesNotifyEvent Clicked;        // a press (also the second click of a double-click)
    TesNotifyEvent DoubleClicked;
    TesNotifyEvent RightClicked;   // the right button released
    TesNotifyEvent CheckChanged;   // after Checked flipped at a press; 1 undoes the press
    TesKeyEvent KeyDown;           // key code, modifiers: a key down on the focused face

    // Takes every field, the board's and the face's settings (colour, drawing mode, font,
    // tooltip) and, without windows, the hover reference; the bitmaps are shared. The check glyph is drawn by the
    // shared glyph helper, so there are no glyph objects of the button's own to copy. A button
    // without windows takes LineHeight and the rendered images as they are, and does not
    // repaint; one with windows keeps its look, redraw switch and input state, and then
    // MeasureOwnWindows measures and renders for its own windows and repaints.
    void CopyFrom(const rg_KorvelAnNiu1& other);
    // The container's settings, then CopyFrom from a button.
    void TakeSettings(const CTesWinControl& other) override;

    // Stream form (integers 4 bytes unless said): the container's form; a reserved 0;
    // NoTabStop; the board's, the hover timer's and the face's forms (all empty); State;
    // TooltipText; CenterContent; FontText; MultiLine, RoundGlyph, ToggleMode, CheckKind,
    // Checked, a reserved 0, HoverBrightness, RedrawEnabled; the glyph objects' forms (empty);
    // the glyph-objects-made flag (0: the glyph helper keeps none), ImageWidth, ImageHeight,
    // Ready, ButtonDown, HasFocus, LastPressTick (8 bytes), the hover reference (point x, y,
    // cursor x, y); ImageFill, Gap, Margin, CenterLines, TransparentColor, InheritColor,
    // IconHeight, IconWidth, IconBackground; LineHeight; the four ImageSvg byte sets; the four
    // Images (empty forms); the caption, background and border colours, normal to disabled.
    // The caption is the board's text and so not part of it.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Caption (MultiLine follows it), then Paint.
    void SetText(std::u16string_view text);
    CWString GetText() const { return Caption; }
    // A non-empty font text becomes the board's font and FontText; LineHeight is measured again
    // and, when the icon size follows it or forceImages is set, the SVG images are rendered
    // again; then Paint unless noRepaint.
    void SetFont(std::u16string_view fontText, bool noRepaint, bool forceImages);
    void SetTooltip(std::u16string_view text);
    // Renders the SVG of every look that has one again, then Paint unless noRepaint.
    void ReloadImages(bool noRepaint);
    // Renders SVG bytes into one of the four images (at IconWidth × IconHeight, or LineHeight
    // square without scaling). TransparentColor becomes 0; nothing is rendered without a window.
    void SetImageFromSvg(CTesMem& svg, rg_WeiTuDuiXiangLei& image, bool noRepaint);
    // The SVG of RCDATA resource `id` becomes the normal image.
    void SetImageFromResource(int32_t id);
    // The picture (PNG or BMP) of RCDATA resource `id` becomes the normal image; none when it is
    // missing or undecodable. Then Paint.
    void SetBitmapFromResource(int32_t id);

    // Composes the current look on the board and shows it on the face in one copy. Nothing
    // before the first show, without a window or while RedrawEnabled is 0.
    void Paint();
    // The check glyph at (x, y) on the board; 0 when `checked` is above 2, else 1.
    int32_t DrawGlyph(int32_t x, int32_t y, int32_t size, int32_t checked, int32_t hover);

    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;
    // The board's font (FontText, else the default), LineHeight measured on it, every look
    // that has SVG bytes rendered again (a hover image brightened from the old normal one is
    // dropped), the board and face sized to the client area, then Paint. Creation and an
    // assignment onto a button with windows run it.
    void MeasureOwnWindows() override;

    rg_painter Board;
    rg_painter Face;

private:
    int32_t OnCreated(CTesObject* source);
    int32_t OnReady(CTesObject* source);
    int32_t OnResize(CTesObject* source);
    // The board and the face over the whole client area; false while it is empty.
    bool LayOutParts();
    int32_t OnMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnHoverLeft(CTesObject* source, CTesWinControl* component, CTesWinControl* same, int32_t extra);
    int32_t Press(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnLeftButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnDoubleClick(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnRightButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnRightButtonUp(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnFocusGained(CTesObject* source);
    int32_t OnFocusLost(CTesObject* source);
    int32_t OnKeyDown(CTesObject* source, int32_t key, int32_t modifiers);

    // A press or release within 500 ms of the last press, with the focus on the face, after a
    // double-click message instead of a press.
    bool IsLateSecondClick() const;
    // The bitmap of look d, making the hover one by brightening when it is asked for.
    const rg_WeiTuDuiXiangLei& ImageOfLook(int32_t look);
    void MakeHoverImage();

    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    rg_Korvel_MingLingJi::rg_KorvelYiRuYiChuShiJianLei m_Hover;
};

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
