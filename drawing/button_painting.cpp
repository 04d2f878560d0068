// The looks of rg_KorvelAnNiu1: every paint composes the whole look on the hidden board and
// shows it on the face with one copy, so the face never shows a half-drawn look.
#include <algorithm>
#include <vector>

#include "base/app_instance.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "drawing/button.h"
#include "drawing/control_glyphs.h"
#include "drawing/dpi_scale.h"
#include "drawing/enhanced_bitmap.h"
#include "drawing/text_measure.h"
#include "platform/gdi/blending.h"
#include "platform/gdi/system_colors.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;

// A colour field of look d: the normal look's when unset, `fallback` when that is unset too;
// then the inherited colour and the system's button face put in for their stand-ins.
plat::COLORREF ResolveColor(const int32_t (&colors)[4], int32_t look, plat::COLORREF fallback, int32_t inherit)
{
    // Look 3's background is kColorUnset by default, so it takes BackColors[0], 0xECECEC; the
    // fallback applies only when the normal entry is unset as well.
    int32_t value = colors[look];
    if (value == ButtonFields::kColorUnset)
        value = colors[0];
    if (value == ButtonFields::kColorUnset)
        return fallback;
    // The inherited check runs before the button-face one, so with the default InheritColor of -1
    // an inherited field ends as the system button face.
    if (value == ButtonFields::kColorInherited)
        value = inherit;
    if (value == ButtonFields::kColorButtonFace)
        return plat::GetSysColor(plat::COLOR_BTNFACE);
    // Any other value keeps only its low 24 bits, so its top byte is dropped.
    return static_cast<plat::COLORREF>(value) & 0xFFFFFF;
}

// The caption cut into lines at its line breaks (a "\r" before a break belongs to the break).
void SplitCaption(std::u16string_view caption, rg_tessur_base::rg_WenBenShuZuLei& lines)
{
    // Example: "ab\r\ncd\n" gives "ab", "cd" and an empty last line; an empty caption gives one
    // empty line.
    size_t start = 0;
    for (;;) {
        const size_t end = caption.find(u'\n', start);
        // With no further break, npos as the count takes the rest of the text.
        std::u16string_view line = caption.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        lines.Append(line);
        if (end == std::u16string_view::npos)
            return;
        start = end + 1;
    }
}

// The measured caption: its width and height, and each line's.
struct CaptionBlock {
    int32_t width = 0;
    int32_t height = 0;
    rg_tessur_base::rg_WenBenShuZuLei lines;
    rg_tessur_base::rg_ZhengShuShuZuLei widths;
    rg_tessur_base::rg_ZhengShuShuZuLei heights;
};

}  // namespace

void rg_KorvelAnNiu1::MakeHoverImage()
{
    rg_tessur_windows_zjwtchl::rg_ZengJiangWeiTuLei brightened;
    // If the normal bitmap cannot be loaded, Images[1] stays empty, ImageOfLook falls back to
    // Images[0], and the next hover paint tries again.
    if (!brightened.LoadBitmap(Images[0].GetHandle()))
        return;
    brightened.AdjustBrightness(HoverBrightness);
    CTesMem bytes;
    brightened.CopyBytesOut(bytes);
    plat::HBITMAP hover = CTesAppInstance::ImageFromBytes(bytes);
    // The BMP route keeps no alpha: the hover image takes the normal one's.
    plat::SetBitmapAlpha(hover, plat::GetBitmapAlpha(Images[0].GetHandle()));
    Images[1].Adopt(hover);
}

const rg_WeiTuDuiXiangLei& rg_KorvelAnNiu1::ImageOfLook(int32_t look)
{
    // The hover image is built on the first hover paint that needs it; once Images[1] has a width
    // it is reused. A look without its own image shows the normal one.
    if (look == 1 && HoverBrightness != 0 && Images[1].GetWidth() == 0 && Images[0].GetWidth() != 0)
        MakeHoverImage();
    const rg_WeiTuDuiXiangLei& image = Images[look];
    return image.GetWidth() == 0 ? Images[0] : image;
}

void rg_KorvelAnNiu1::Paint()
{
    if (Ready != 1 || RedrawEnabled != 1 || !HasWindow())
        return;
    const int32_t state = State < 0 || State > 3 ? 0 : State;
    // A checked toggle button shows the pressed look while normal or hovered; pressed and disabled
    // keep their own. Hovering a checked one still sets hover, which colours the glyph's rim.
    const int32_t look = ToggleMode && Checked && state < 2 ? 2 : state;
    const bool hover = state == 1;
    const bool glyphInstead = ToggleMode != 0 && CheckKind != 0;
    const int32_t width = Board.GetClientWidth();
    const int32_t height = Board.GetClientHeight();

    const plat::COLORREF back = ResolveColor(BackColors, look, 0xECECEC, InheritColor);
    Board.SetBackColor(back);  // also clears the board
    const plat::COLORREF text = ResolveColor(CaptionColors, look, 0, InheritColor);
    Board.SetTextColor(text);

    // With a glyph there is no image, so imageWidth starts at 0 and is set from CheckKind below.
    const rg_WeiTuDuiXiangLei* image = glyphInstead ? nullptr : &ImageOfLook(look);
    int32_t imageWidth = image ? (ImageWidth != 0 ? ImageWidth : image->GetWidth()) : 0;
    // ImageFill applies only when no glyph replaces the image; it stretches the image over the
    // whole board and skips the frame and caption, and an image without a bitmap leaves just the
    // cleared background because DrawPicture refuses it.
    if (image && ImageFill) {
        rg_Korvel_MingLingJi::DrawPicture(Board, image->GetHandle(), 0, 0, width, height,
                                          static_cast<plat::COLORREF>(TransparentColor));
        rg_painter::CopyDC(Board, Face);
        return;
    }

    // The frame uses the component's client size while the layout below uses the board's; the
    // border falls back to the caption colour.
    rg_Korvel_MingLingJi::DrawFrame(Board, plat::RECT{0, 0, GetClientWidth(), GetClientHeight()},
                                    ResolveColor(BorderColors, look, text, InheritColor));

    CaptionBlock caption;
    CWString font = FontText;
    if (MultiLine) {
        SplitCaption(Caption.View(), caption.lines);
        caption.width = rg_Korvel_MingLingJi::MeasureTextLines(Board, font, caption.lines, caption.widths,
                                                               caption.heights, caption.height, u"");
    } else if (!Caption.IsEmpty()) {
        caption.width = rg_Korvel_MingLingJi::MeasureTextWidth(Board, Caption.View(), font);
        caption.height = rg_Korvel_MingLingJi::MeasureTextHeight(Board, Caption.View(), font);
    }

    // Example for CheckKind 1: a 30-pixel-high board with Gap 5 at scale 1 gives a 25-pixel glyph.
    // CheckKind 2 takes the caption height, or LineHeight for an empty caption; other kinds give 0
    // and no glyph.
    if (glyphInstead) {
        imageWidth = CheckKind == 1   ? height - ScaleForDpi(Gap)
                     : CheckKind == 2 ? (caption.height != 0 ? caption.height : LineHeight)
                                      : 0;
    }
    const int32_t gap = ScaleForDpi(Gap);
    const int32_t margin = ScaleForDpi(Margin);
    int32_t left = margin;
    if (imageWidth != 0) {
        if (CenterContent) {
            const int32_t captionGap = caption.width != 0 ? gap : 0;
            // Example: width 100, caption 40, image 16 and gap 5 give left (100-5-40-16)/2 = 19,
            // and the caption then starts at 19+16+5 = 40; content wider than the board is pinned
            // at the margin.
            left = std::max(margin, (width - captionGap - caption.width - imageWidth) / 2);
        }
        if (glyphInstead) {
            DrawGlyph(left, (height - imageWidth) / 2, imageWidth, Checked ? 1 : 0, hover ? 1 : 0);
        } else {
            const int32_t imageHeight = ImageHeight != 0 ? ImageHeight : image->GetHeight();
            // -1 tells DrawPicture to use the bitmap's own size; set sizes stretch it.
            rg_Korvel_MingLingJi::DrawPicture(Board, image->GetHandle(), left, (height - imageHeight) / 2,
                                              ImageWidth != 0 ? ImageWidth : -1, ImageHeight != 0 ? ImageHeight : -1,
                                              static_cast<plat::COLORREF>(TransparentColor));
        }
    }

    if (caption.width != 0) {
        // Without an image the caption is centred alone or starts at the margin; with one it
        // follows the image and gap whether or not centring is on.
        int32_t captionLeft = margin;
        if (imageWidth != 0)
            captionLeft = left + imageWidth + gap;
        else if (CenterContent)
            captionLeft = std::max(margin, (width - caption.width) / 2);
        int32_t top = (height - caption.height) / 2;
        if (!MultiLine) {
            Board.DrawText(3, captionLeft, top, Caption.View());
        } else {
            // The spacing added between lines is the UI scale truncated to whole pixels.
            const auto lineGap = static_cast<int32_t>(rg_Korvel_MingLingJi::DpiScale());
            for (int64_t i = 0; i < caption.lines.GetCount(); ++i) {
                const int32_t lineLeft =
                    CenterLines ? captionLeft + (caption.width - caption.widths.Get(i)) / 2 : captionLeft;
                Board.DrawText(3, lineLeft, top, caption.lines.GetView(i));
                top += caption.heights.Get(i) + lineGap;
            }
        }
    }
    rg_painter::CopyDC(Board, Face);
}

int32_t rg_KorvelAnNiu1::DrawGlyph(int32_t x, int32_t y, int32_t size, int32_t checked, int32_t hover)
{
    // Above 2 nothing is drawn; 2 draws an unchecked glyph, since only 1 counts as checked. Paint
    // passes only 0 or 1.
    if (checked > 2)
        return 0;
    // The board's background, without its top byte, frames the inner mark of a square glyph.
    rg_Korvel_MingLingJi::DrawCheckGlyph(
        Board, x, y, size,
        RoundGlyph ? rg_Korvel_MingLingJi::CheckGlyphShape::Round : rg_Korvel_MingLingJi::CheckGlyphShape::Square,
        checked == 1, hover != 0, Board.GetBackColor() & 0xFFFFFF);
    return 1;
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
