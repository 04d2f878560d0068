// GDI+ images and bitmaps: decoded from files or streams, or made blank, cloned, read back.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdiplus/memory_stream.h"
#include "platform/gdiplus/types.h"

namespace plat {

// Images decoded from PNG, BMP, JPEG, GIF and the other formats Qt reads. The picture is
// decoded at once, so the stream may be released afterwards. A missing file is FileNotFound;
// bytes that do not decode are InvalidParameter. Colour management (the ICM variants) is not
// applied. Images and bitmaps are the same objects here.
GpStatus GdipLoadImageFromFile(std::u16string_view path, GpImage** image);
GpStatus GdipLoadImageFromFileICM(std::u16string_view path, GpImage** image);
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
GpStatus GdipCreateBitmapFromFile(std::u16string_view path, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromFileICM(std::u16string_view path, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);

// A blank bitmap (transparent black with alpha, black without) in PixelFormat32bppARGB,
// PixelFormat32bppRGB or PixelFormat24bppRGB. Wrapping caller-owned scan data is not offered:
// scan0 must be null (NotImplemented otherwise).
GpStatus GdipCreateBitmapFromScan0(int32_t width, int32_t height, int32_t stride, int32_t format, uint8_t* scan0,
                                   GpBitmap** bitmap);

// An independent copy of the picture.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);
GpStatus GdipDisposeImage(GpImage* image);

GpStatus GdipGetImageWidth(GpImage* image, uint32_t* width);
GpStatus GdipGetImageHeight(GpImage* image, uint32_t* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, int32_t* format);
// One pixel as ARGB (not premultiplied); InvalidParameter outside the bitmap.
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int32_t x, int32_t y, ARGB* color);

}  // namespace plat
