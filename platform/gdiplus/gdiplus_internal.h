// The objects behind GDI+ pointers (private to the layer; uses Qt).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <new>
#include <mutex>

#include "platform/gdiplus/types.h"
#include "platform/window/types.h"

namespace plat {

namespace gdiplus {

// Pixels of an image, shared with every graphics that draws into them. Each drawing call and
// each reading of the whole picture holds the mutex, so another thread may draw into a bitmap
// of its own while this one reads or copies it.
struct Pixels {
    std::mutex mutex;
    QImage image;  // Format_ARGB32_Premultiplied with alpha, Format_RGB32 without
};

// True while a start-up token is live.
bool Started();

inline QColor ToQColor(ARGB color)
{
    return QColor::fromRgba(color);
}

// True when every coordinate is a number (not infinite, not NaN).
inline bool Finite(std::initializer_list<REAL> values)
{
    for (REAL value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// The start of every call that makes an object: the out parameter is cleared first.
// InvalidParameter without one, GdiplusNotInitialized before start-up.
template <class T>
GpStatus BeginMaking(T** out)
{
    if (!out)
        return InvalidParameter;
    *out = nullptr;
    return Started() ? Ok : GdiplusNotInitialized;
}

// Hands a new object out; OutOfMemory when it could not be made.
template <class T>
GpStatus HandOut(T* made, T** out)
{
    *out = made;
    return made ? Ok : OutOfMemory;
}

// A copy of an object of a plain class.
template <class T>
GpStatus CloneObject(const T* source, T** clone)
{
    if (GpStatus status = BeginMaking(clone); status != Ok)
        return status;
    if (!source)
        return InvalidParameter;
    return HandOut(new (std::nothrow) T(*source), clone);
}

template <class T>
GpStatus Destroy(T* object)
{
    if (!object)
        return InvalidParameter;
    delete object;
    return Ok;
}

}  // namespace gdiplus

struct GpImage {
    std::shared_ptr<gdiplus::Pixels> pixels;
    int32_t pixelFormat = PixelFormat32bppARGB;
};

struct GpBrush {
    int32_t type = BrushTypeSolidColor;
    ARGB color = 0;
};

struct GpPen {
    ARGB color = 0;
    REAL width = 1;
    int32_t unit = UnitWorld;
};

struct GpPath {
    QPainterPath path;
    bool figureOpen = false;  // the next line or arc joins the current figure
};

struct GpFontFamily {
    QString face;  // an installed face
};

struct GpFont {
    QString face;
    REAL emSize = 0;
    int32_t style = FontStyleRegular;
    int32_t unit = UnitWorld;
    QFont font;  // at the em size in whole pixels
};

// Only the installed fonts are there; no private collection is ever made.
struct GpFontCollection {};

// Only the default format is used; the object exists to be copied and deleted.
struct GpStringFormat {};

struct GpGraphics {
    enum class Target { Image, Context, Measure };
    Target target = Target::Measure;
    std::shared_ptr<gdiplus::Pixels> pixels;  // Image and Measure targets
    HDC dc = nullptr;                         // Context targets
    int32_t smoothing = SmoothingModeDefault;
};

}  // namespace plat
