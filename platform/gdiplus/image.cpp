/*
 * Makes image objects from files, streams or blank allocations. Each holds a shared Pixels whose
 * QImage is premultiplied ARGB when the source has alpha and RGB32 otherwise, while pixelFormat
 * records the format reported to callers. Files and streams are read whole into memory and decoded
 * with QImage::fromData, and MakeImage converts the result and hands it out. Readers and cloners
 * take the pixels' mutex, because a graphics on the same pixels may be drawing on another thread.
 * GpBitmap pointers go through the same helpers as GpImage pointers.
 */
#include "platform/gdiplus/image.h"

#include <QFile>

#include <limits>
#include <new>
#include <vector>

#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace gdiplus {
namespace {

constexpr int64_t kMaxPixels = int64_t(1) << 28;  // 1 GB of 32-bit pixels

GpStatus MakeImage(QImage decoded, GpImage** image)
{
    if (decoded.isNull())
        return InvalidParameter;
    // Alpha decides both the stored format and the reported one: a source without alpha is
    // reported as 24bppRGB although it is stored in 32 bits.
    const bool alpha = decoded.hasAlphaChannel();
    auto pixels = std::make_shared<Pixels>();
    pixels->image = decoded.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // convertToFormat gives a null image when it cannot allocate the converted pixels.
    if (pixels->image.isNull())
        return OutOfMemory;
    return HandOut(new (std::nothrow) GpImage{std::move(pixels), alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB},
                   image);
}

GpStatus LoadFile(std::u16string_view path, GpImage** image)
{
    if (GpStatus status = BeginMaking(image); status != Ok)
        return status;
    QFile file(ToQString(path));
    // An empty path, or any failure to open the file, is FileNotFound. Bytes that do not decode
    // reach MakeImage, which returns InvalidParameter.
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return FileNotFound;
    QByteArray bytes = file.readAll();
    return MakeImage(QImage::fromData(bytes), image);
}

// Decodes what is left in the stream from its position on.
GpStatus LoadStream(IStream* stream, GpImage** image)
{
    if (GpStatus status = BeginMaking(image); status != Ok)
        return status;
    if (!stream)
        return InvalidParameter;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    uint32_t read = 0;
    // Reading stops at the first short read. A 40,000-byte stream gives reads of 16384, 16384 and
    // 7232 bytes. A stream whose length is an exact multiple of the chunk ends with a read of 0.
    do {
        if (stream->Read(chunk, sizeof chunk, &read) < 0)
            return InvalidParameter;
        bytes.insert(bytes.end(), chunk, chunk + read);
    } while (read == sizeof chunk);
    if (bytes.empty())
        return InvalidParameter;
    // QImage::fromData takes an int length, so a larger buffer cannot be passed to it.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return OutOfMemory;
    return MakeImage(QImage::fromData(bytes.data(), static_cast<int>(bytes.size())), image);
}

}  // namespace
}  // namespace gdiplus

using namespace gdiplus;

GpStatus GdipLoadImageFromFile(std::u16string_view path, GpImage** image) { return LoadFile(path, image); }
GpStatus GdipLoadImageFromFileICM(std::u16string_view path, GpImage** image) { return LoadFile(path, image); }
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) { return LoadStream(stream, image); }
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image) { return LoadStream(stream, image); }
GpStatus GdipCreateBitmapFromFile(std::u16string_view path, GpBitmap** bitmap) { return LoadFile(path, bitmap); }
GpStatus GdipCreateBitmapFromFileICM(std::u16string_view path, GpBitmap** bitmap) { return LoadFile(path, bitmap); }
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) { return LoadStream(stream, bitmap); }
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) { return LoadStream(stream, bitmap); }

GpStatus GdipCreateBitmapFromScan0(int32_t width, int32_t height, int32_t, int32_t format, uint8_t* scan0,
                                   GpBitmap** bitmap)
{
    if (GpStatus status = BeginMaking(bitmap); status != Ok)
        return status;
    // scan0 is checked before the size.
    if (scan0)
        return NotImplemented;
    if (width < 1 || height < 1)
        return InvalidParameter;
    // Bitmaps beyond what the machine could hold are refused before any allocation is tried.
    if (static_cast<int64_t>(width) * height > kMaxPixels)
        return OutOfMemory;
    QImage::Format qtFormat;
    switch (format) {
    case PixelFormat32bppARGB: qtFormat = QImage::Format_ARGB32_Premultiplied; break;
    case PixelFormat32bppRGB:
    // Both RGB formats are stored as RGB32, while the GpImage keeps the format the caller asked
    // for.
    case PixelFormat24bppRGB: qtFormat = QImage::Format_RGB32; break;
    default: return InvalidParameter;
    }
    auto pixels = std::make_shared<Pixels>();
    pixels->image = QImage(width, height, qtFormat);
    if (pixels->image.isNull())
        return OutOfMemory;
    // Transparent black for ARGB; for RGB32 the alpha byte must be 0xFF, giving opaque black.
    pixels->image.fill(format == PixelFormat32bppARGB ? 0x00000000u : 0xFF000000u);
    return HandOut(new (std::nothrow) GpImage{std::move(pixels), format}, bitmap);
}

GpStatus GdipCloneImage(GpImage* image, GpImage** clone)
{
    if (GpStatus status = BeginMaking(clone); status != Ok)
        return status;
    if (!image)
        return InvalidParameter;
    auto pixels = std::make_shared<Pixels>();
    {
        std::lock_guard lock(image->pixels->mutex);
        pixels->image = image->pixels->image;  // shared until either side is drawn on
    }
    // The clone gets its own Pixels and its own mutex, so drawing on the clone never locks the
    // source.
    return HandOut(new (std::nothrow) GpImage{std::move(pixels), image->pixelFormat}, clone);
}

GpStatus GdipDisposeImage(GpImage* image) { return Destroy(image); }

GpStatus GdipGetImageWidth(GpImage* image, uint32_t* width)
{
    if (!image || !width)
        return InvalidParameter;
    std::lock_guard lock(image->pixels->mutex);
    *width = static_cast<uint32_t>(image->pixels->image.width());
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, uint32_t* height)
{
    if (!image || !height)
        return InvalidParameter;
    std::lock_guard lock(image->pixels->mutex);
    *height = static_cast<uint32_t>(image->pixels->image.height());
    return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, int32_t* format)
{
    if (!image || !format)
        return InvalidParameter;
    *format = image->pixelFormat;
    return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int32_t x, int32_t y, ARGB* color)
{
    if (!bitmap || !color)
        return InvalidParameter;
    std::lock_guard lock(bitmap->pixels->mutex);
    const QImage& image = bitmap->pixels->image;
    // valid rejects negative coordinates and coordinates at or past the width or height.
    if (!image.valid(x, y))
        return InvalidParameter;
    *color = image.pixelColor(x, y).rgba();  // not premultiplied
    return Ok;
}

}  // namespace plat
