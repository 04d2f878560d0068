/*
 * Lays a block of one context's image over another context using Qt, and reads and writes a
 * bitmap's alpha channel. SourceBlock checks both contexts and the sizes, ends the source's
 * painter and copies the block as straight ARGB32. AlphaBlend and TransparentBlt then set each
 * pixel's alpha: forced opaque, kept, or zero for the colour key. LayOver paints the result
 * stretched into the destination rectangle with the given opacity. GetBitmapAlpha and
 * SetBitmapAlpha move a bitmap's alpha as one byte a pixel, rows top down.
 */
#include "platform/gdi/blending.h"

#include <QImage>
#include <QPainter>

#include "platform/gdi/device_context_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace plat {
namespace {

using gdi::DeviceContext;

// The source block to lay over the destination, or a null image when the call cannot draw.
QImage SourceBlock(HDC destination, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight)
{
    DeviceContext* from = gdi::ContextOf(source);
    if (!gdi::ContextOf(destination) || !from || !from->Image() || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return QImage();
    // The source's own painter is ended first, so drawing still pending on its image is finished
    // before the copy; the next Painter() call on that context begins a new one.
    from->EndPainter();
    // Format_ARGB32 holds straight (not premultiplied) 0xAARRGGBB words, which the callers' loops
    // edit in place.
    return from->Image()->copy(sourceX, sourceY, sourceWidth, sourceHeight).convertToFormat(QImage::Format_ARGB32);
}

bool LayOver(HDC destination, int x, int y, int width, int height, const QImage& block, double opacity)
{
    // SourceBlock has already found the destination, so its context is used without another check;
    // a painter that cannot begin makes the call return false.
    QPainter* painter = gdi::ContextOf(destination)->Painter();
    if (!painter)
        return false;
    // save and restore keep the composition mode, opacity and hint from affecting later drawing on
    // the same painter.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(opacity);
    // Stretched as GDI stretches: nearest pixel, no smoothing.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The block is scaled to width x height, so a 10 x 10 block drawn into 20 x 20 doubles each
    // pixel.
    painter->drawImage(QRect(x, y, width, height), block);
    painter->restore();
    return true;
}

}  // namespace

bool AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    QImage block = SourceBlock(destination, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight);
    if (block.isNull())
        return false;
    // Without AC_SRC_ALPHA the source's alpha is ignored: each pixel is made opaque, so only
    // SourceConstantAlpha weighs it.
    if (!(blend.AlphaFormat & AC_SRC_ALPHA)) {
        for (int row = 0; row < block.height(); ++row) {
            auto* pixel = reinterpret_cast<uint32_t*>(block.scanLine(row));
            for (int column = 0; column < block.width(); ++column)
                pixel[column] |= 0xFF000000u;
        }
    }
    // SourceConstantAlpha 128 gives opacity of about 0.502, and 255 gives 1.0, so an opaque block
    // is a plain copy.
    return LayOver(destination, x, y, width, height, block, blend.SourceConstantAlpha / 255.0);
}

bool TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent)
{
    QImage block = SourceBlock(destination, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight);
    if (block.isNull())
        return false;
    // A COLORREF keeps red in its low byte while QRgb keeps it in bits 16 to 23, so 0x00FF0000
    // (blue) becomes key 0x0000FF; the mask drops qRgb's alpha so the key compares with masked
    // pixels.
    const QRgb key = qRgb(transparent & 0xFF, (transparent >> 8) & 0xFF, (transparent >> 16) & 0xFF) & 0xFFFFFF;
    // Key pixels become fully transparent and so leave the destination as it was; every other
    // pixel is forced opaque, whatever its own alpha.
    for (int row = 0; row < block.height(); ++row) {
        auto* pixel = reinterpret_cast<uint32_t*>(block.scanLine(row));
        for (int column = 0; column < block.width(); ++column)
            pixel[column] = (pixel[column] & 0xFFFFFF) == key ? 0u : (pixel[column] | 0xFF000000u);
    }
    return LayOver(destination, x, y, width, height, block, 1.0);
}

std::vector<uint8_t> GetBitmapAlpha(HBITMAP bitmap)
{
    std::shared_ptr<gdi::Bitmap> object = gdi::BitmapOf(bitmap);
    if (!object)
        return {};
    const QImage& image = object->image;
    std::vector<uint8_t> alpha;
    alpha.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    // When the image has no alpha channel, every pixel reports 255.
    const bool hasAlpha = image.hasAlphaChannel();
    for (int row = 0; row < image.height(); ++row) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int column = 0; column < image.width(); ++column)
            alpha.push_back(hasAlpha ? static_cast<uint8_t>(qAlpha(pixel[column])) : 255);
    }
    return alpha;
}

bool SetBitmapAlpha(HBITMAP bitmap, std::span<const uint8_t> alpha)
{
    std::shared_ptr<gdi::Bitmap> object = gdi::BitmapOf(bitmap);
    if (!object || object->selected)  // a context may be drawing on it
        return false;
    QImage& image = object->image;
    // The count must equal width times height exactly, so 640 x 480 needs 307200 bytes; any other
    // count leaves the image unchanged.
    if (alpha.size() != static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()))
        return false;
    // A straight ARGB32 image: the colours stay as they are, whatever the alpha.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Bytes are taken in row order; each pixel keeps its RGB bits and takes the next byte as its
    // top byte.
    size_t next = 0;
    for (int row = 0; row < image.height(); ++row) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column)
            pixel[column] = (pixel[column] & 0xFFFFFFu) | (static_cast<QRgb>(alpha[next++]) << 24);
    }
    return true;
}

}  // namespace plat
