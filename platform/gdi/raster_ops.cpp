/*
 * Applies GDI ternary raster operations to 32-bit pixels. The operation's middle byte is a truth
 * table over pattern, source and destination bits. BlitPixels evaluates it pixel by pixel on
 * images that can be read, while BlitWithPainter maps the common operations onto Qt composition
 * modes for painters whose pixels cannot be read. BlitPixels always writes opaque pixels.
 */
#include "platform/gdi/raster_ops.h"


namespace plat::gdi {
namespace {

uint8_t RopCode(uint32_t rop)
{
    // The code is the operation's bits 16 to 23: SRCINVERT, 0x00660046, gives 0x66.
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}

// The code's truth table has bit (P << 2 | S << 1 | D) set where the result bit is 1.
inline uint32_t ApplyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    switch (code) {
    // Common codes return directly and skip the general loop below.
    case 0xCC: return s;
    case 0x33: return ~s;
    case 0x66: return s ^ d;
    case 0xEE: return s | d;
    case 0x88: return s & d;
    case 0xF0: return p;
    case 0x55: return ~d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFF;
    default: break;
    }
    uint32_t result = 0;
    // Each set bit ORs in its minterm: for 0x66, bits 1, 2, 5 and 6 select P'S'D, P'SD', PS'D and
    // PSD', which together equal s ^ d whatever p is.
    for (int i = 0; i < 8; ++i) {
        if (code & (1 << i))
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result;
}

}  // namespace

bool RopUsesSource(uint32_t rop)
{
    uint8_t code = RopCode(rop);
    // Shifts the bits where S = 1 (2, 3, 6, 7) onto those where S = 0 (0, 1, 4, 5); if they
    // differ, the result depends on S. 0xCC gives 0x33 against 0x00, so it reads the source; 0xF0
    // gives 0x30 against 0x30, so it does not.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool RopUsesPattern(uint32_t rop)
{
    uint8_t code = RopCode(rop);
    // The same test for P, comparing the top nibble with the bottom one: 0xF0 uses the pattern,
    // while 0xCC (C against C) does not.
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

bool BlitPixels(QImage& destination, const QRect& area, const QImage* source, const QPoint& sourceOrigin,
                uint32_t rop, QRgb pattern)
{
    QRect target = area.intersected(destination.rect());
    if (source) {
        // The source's rectangle, moved into destination coordinates, limits the target so that no
        // pixel outside the source is read.
        QRect readable = source->rect().translated(area.topLeft() - sourceOrigin);
        target = target.intersected(readable);
    }
    if (target.isEmpty())
        return true;
    // Added to a destination point, this gives the matching source point.
    QPoint shift = sourceOrigin - area.topLeft();
    // Reading and writing one image: take the source pixels first.
    QImage sourceCopy;
    if (source && source->constBits() == destination.constBits()) {
        // Only the clipped region is copied, so the shift now maps the target's corner onto the
        // copy's origin.
        sourceCopy = source->copy(target.translated(shift));
        if (sourceCopy.isNull())
            return false;
        source = &sourceCopy;
        shift = -target.topLeft();
    }
    uint8_t code = RopCode(rop);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(destination.scanLine(y)) + target.left();
        const uint32_t* in = source
            ? reinterpret_cast<const uint32_t*>(source->constScanLine(y + shift.y())) + target.left() + shift.x()
            : nullptr;
        for (int x = 0; x < target.width(); ++x) {
            uint32_t s = in ? in[x] : 0;
            // The alpha is forced to 0xFF. The single pattern colour supplies the P bits of every
            // pixel, and the row casts require both images to hold 32 bits per pixel.
            out[x] = 0xFF000000u | (ApplyRop(code, pattern, s, out[x]) & 0xFFFFFF);
        }
    }
    return true;
}

void BlitWithPainter(QPainter& painter, const QRect& area, const QImage* source, uint32_t rop, const QBrush& pattern)
{
    // Saving and restoring keeps the composition mode from leaking into later drawing on the
    // painter.
    painter.save();
    auto draw = [&](QPainter::CompositionMode mode) {
        painter.setCompositionMode(mode);
        if (source)
            painter.drawImage(area.topLeft(), *source);
    };
    switch (rop) {
    case 0x00330008: draw(QPainter::RasterOp_NotSource); break;                   // NOTSRCCOPY
    case 0x00660046: draw(QPainter::RasterOp_SourceXorDestination); break;        // SRCINVERT
    case 0x00EE0086: draw(QPainter::RasterOp_SourceOrDestination); break;         // SRCPAINT
    case 0x008800C6: draw(QPainter::RasterOp_SourceAndDestination); break;        // SRCAND
    case 0x00440328: draw(QPainter::RasterOp_SourceAndNotDestination); break;     // SRCERASE
    case 0x001100A6: draw(QPainter::RasterOp_NotSourceAndNotDestination); break;  // NOTSRCERASE
    case 0x00BB0226: draw(QPainter::RasterOp_NotSourceOrDestination); break;      // MERGEPAINT
    case 0x00F00021:                                                              // PATCOPY
        painter.fillRect(area, pattern);
        break;
    case 0x005A0049:  // PATINVERT
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(area, pattern);
        break;
    case 0x00550009:  // DSTINVERT
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        // The fill only makes the mode run; NotDestination ignores the white colour and inverts
        // what is already there.
        painter.fillRect(area, Qt::white);
        break;
    case 0x00000042: painter.fillRect(area, Qt::black); break;  // BLACKNESS
    case 0x00FF0062: painter.fillRect(area, Qt::white); break;  // WHITENESS
    default: draw(QPainter::CompositionMode_Source); break;     // SRCCOPY and the rest
    }
    painter.restore();
}

}  // namespace plat::gdi
