// Drawing and measuring strings on a graphics.
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/graphics_painter.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace gdiplus {
namespace {

// 2^24 = 16,777,216 pixels, the extent used for a direction the layout leaves at 0.
constexpr double kUnbounded = 1 << 24;

// Where the text goes inside a layout rectangle, and how it breaks.
struct TextBox {
    QRectF box;
    int flags = 0;
    double padding = 0;
};

bool ValidLayout(const RectF* layout)
{
    return layout && std::isfinite(layout->X) && std::isfinite(layout->Y) && std::isfinite(layout->Width) &&
           std::isfinite(layout->Height) && layout->Width >= 0 && layout->Height >= 0;
}

TextBox Arrange(const GpFont& font, const RectF& layout)
{
    TextBox result;
    // The padding is a sixth of the pixel size: an 18 px font gives 3, so a 100-wide layout gives
    // a box 94 wide that starts at X + 3.
    result.padding = font.font.pixelSize() / 6.0;
    const bool wrap = layout.Width > 0;
    result.flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    // max keeps the width from going negative: a layout 4 wide with a padding of 3 gives 0, not
    // -2. Only the horizontal edges are padded; Y is used as it is.
    const double width = wrap ? std::max(0.0, layout.Width - 2 * result.padding) : kUnbounded;
    const double height = layout.Height > 0 ? layout.Height : kUnbounded;
    result.box = QRectF(layout.X + result.padding, layout.Y, width, height);
    return result;
}

}  // namespace
}  // namespace gdiplus

using namespace gdiplus;

GpStatus GdipDrawString(GpGraphics* graphics, std::u16string_view text, const GpFont* font, const RectF* layout,
                        const GpStringFormat*, const GpBrush* brush)
{
    // Before start-up, bad arguments report GdiplusNotInitialized, as Paint does. A null graphics
    // is left for Paint to reject.
    if (!font || !brush || !ValidLayout(layout))
        return Started() ? InvalidParameter : GdiplusNotInitialized;
    const TextBox arranged = Arrange(*font, *layout);
    const QString line = ToQString(text);
    return Paint(graphics, [&](QPainter& painter) {
        // Text is clipped only when both dimensions are set. IntersectClip keeps any clip that a
        // context's painter already has.
        if (layout->Width > 0 && layout->Height > 0)
            painter.setClipRect(QRectF(layout->X, layout->Y, layout->Width, layout->Height), Qt::IntersectClip);
        painter.setFont(font->font);
        painter.setPen(ToQColor(brush->color));
        painter.drawText(arranged.box, arranged.flags, line);
    });
}

GpStatus GdipMeasureString(GpGraphics* graphics, std::u16string_view text, const GpFont* font, const RectF* layout,
                           const GpStringFormat*, RectF* bounds, int32_t* codepointsFitted,
                           int32_t* linesFilled)
{
    if (!Started())
        return GdiplusNotInitialized;
    if (!graphics || !font || !bounds || !ValidLayout(layout))
        return InvalidParameter;
    const TextBox arranged = Arrange(*font, *layout);
    // The metrics come from the font alone, and the graphics is only checked for null, so a
    // window's measuring graphics gives the same results as any other.
    const QFontMetricsF metrics(font->font);
    double width = 0;
    double height = 0;
    int lines = 0;
    if (!text.empty()) {
        // The height is unbounded here so the whole text is measured, and it is cut to the layout
        // afterwards. The padding is then added back on both sides of the width.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, arranged.box.width(), kUnbounded), arranged.flags,
                                                   ToQString(text));
        width = needed.width() + 2 * arranged.padding;
        height = needed.height();
        // With a height of 45 and a line spacing of 15, this gives 3 lines. The floor of 1 on the
        // spacing avoids a division by zero, and a non-empty text counts at least one line.
        lines = std::max(1, static_cast<int>(std::lround(height / std::max(1.0, metrics.lineSpacing()))));
    }
    if (layout->Width > 0)
        width = std::min<double>(width, layout->Width);
    if (layout->Height > 0)
        height = std::min<double>(height, layout->Height);
    *bounds = RectF{layout->X, layout->Y, static_cast<REAL>(width), static_cast<REAL>(height)};
    if (codepointsFitted)
        *codepointsFitted = static_cast<int32_t>(text.size());
    if (linesFilled)
        *linesFilled = lines;
    return Ok;
}

}  // namespace plat
