// The state behind a device context handle (private to the layer; uses Qt).
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_internal.h"

namespace plat::gdi {

struct DeviceContext {
    enum class Type { Memory, Painter, Measure };
    Type type = Type::Memory;

    // Memory contexts: the selected bitmap, or a 1 x 1 image of the context's own.
    std::shared_ptr<Bitmap> bitmap;
    HBITMAP bitmapHandle = nullptr;
    QImage ownImage;
    std::unique_ptr<QPainter> ownPainter;
    // Painter contexts: a painter that someone else began and ends.
    QPainter* externalPainter = nullptr;

    std::shared_ptr<Pen> pen;
    HPEN penHandle = nullptr;
    std::shared_ptr<Brush> brush;
    HBRUSH brushHandle = nullptr;
    std::shared_ptr<Font> font;
    HFONT fontHandle = nullptr;

    COLORREF textColor = 0x000000;
    COLORREF backColor = 0xFFFFFF;
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    QPoint position;

    // The image drawn on (memory and measuring contexts), or null for a painter context.
    QImage* Image();
    // The painter for this context, begun on first use.
    QPainter* Painter();
    // Ends the context's own painter (before its image is replaced or read as a whole).
    void EndPainter();
};

}  // namespace plat::gdi
