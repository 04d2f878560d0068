// The painter behind one drawing call of a graphics (private to the layer; uses Qt).
#pragma once

#include <QPainter>

#include <mutex>

#include "platform/gdiplus/gdiplus_internal.h"

namespace plat::gdiplus {

// For the length of one call: a painter on the graphics' bitmap (holding the pixels' lock), or
// the device context's own painter with its state saved and restored afterwards, so that GDI
// drawing on the context is not affected. Set up with the graphics' smoothing, blending over.
class PainterScope {
public:
    explicit PainterScope(GpGraphics& graphics);
    ~PainterScope();
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

    // Null when there is nothing to draw on (the device context is gone).
    QPainter* Painter() const { return m_Painter; }

private:
    std::unique_lock<std::mutex> m_Lock;
    QPainter m_Own;
    QPainter* m_Painter = nullptr;
    bool m_Saved = false;
};

// Runs one drawing call: GdiplusNotInitialized before start-up, InvalidParameter without a
// graphics or a target.
template <typename Draw>
GpStatus Paint(GpGraphics* graphics, Draw draw)
{
    if (!Started())
        return GdiplusNotInitialized;
    if (!graphics)
        return InvalidParameter;
    PainterScope scope(*graphics);
    if (!scope.Painter())
        return InvalidParameter;
    draw(*scope.Painter());
    return Ok;
}

}  // namespace plat::gdiplus
