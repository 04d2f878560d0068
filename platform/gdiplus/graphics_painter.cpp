/*
 * Sets up the painter for one drawing call and undoes the setup afterwards. A context target
 * borrows the context's painter between save and restore. Image and measure targets lock the
 * shared pixels, and begin a painter of their own that the destructor ends before the lock is
 * released.
 */
#include "platform/gdiplus/graphics_painter.h"

#include "platform/gdi/gdi_internal.h"

namespace plat::gdiplus {
namespace {

bool Smooth(int32_t mode)
{
    return mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8;
}

}  // namespace

PainterScope::PainterScope(GpGraphics& graphics)
{
    if (graphics.target == GpGraphics::Target::Context) {
        m_Painter = gdi::PainterOf(graphics.dc);
        if (!m_Painter)
            return;
        m_Painter->save();
        m_Saved = true;
    } else {
        m_Lock = std::unique_lock(graphics.pixels->mutex);
        if (!m_Own.begin(&graphics.pixels->image))
            return;
        m_Painter = &m_Own;
    }
    // The render hints are set on every call, because a borrowed painter gets its earlier state
    // back at each restore.
    m_Painter->setRenderHint(QPainter::Antialiasing, Smooth(graphics.smoothing));
    m_Painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_Painter->setBackgroundMode(Qt::TransparentMode);
}

PainterScope::~PainterScope()
{
    if (m_Saved)
        m_Painter->restore();
    if (m_Own.isActive())
        m_Own.end();
}

}  // namespace plat::gdiplus
