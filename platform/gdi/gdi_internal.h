// The objects behind drawing handles and device contexts (private to the layer; uses Qt).
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <memory>

#include "platform/gdi/objects.h"
#include "platform/window/types.h"

namespace plat::gdi {

enum class Kind { Pen, Brush, Font, Bitmap };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    const Kind kind;
    bool stock = false;
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    int style = 0;
    int width = 1;
    COLORREF color = 0;
    QPen pen;  // what the pen draws with
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    int style = 0;  // BS_ value
    int hatch = 0;
    COLORREF color = 0;
    QImage pattern;  // BS_PATTERN
    QBrush brush;    // what the brush fills with
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONT info;
    QFont font;
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    QImage image;  // Format_RGB32 or Format_ARGB32 (decoded pictures keep their alpha)
    bool selected = false;
};

struct DeviceContext;

// Qt colour of a COLORREF, and back.
QColor ToQColor(COLORREF color);
COLORREF FromQRgb(QRgb rgb);

// The live object behind a handle, or null when the handle is not one of that kind.
std::shared_ptr<Pen> PenOf(HPEN pen);
std::shared_ptr<Brush> BrushOf(HBRUSH brush);
std::shared_ptr<Font> FontOf(HFONT font);
std::shared_ptr<Bitmap> BitmapOf(HBITMAP bitmap);
DeviceContext* ContextOf(HDC dc);

// The installed face that stands for a requested one: the face itself when it is installed, the
// face with the same coverage for a known Windows face, else the empty text.
QString KnownFace(const std::u16string& face);
// The serif face that stands in when no requested face can be had.
QString GenericSerifFace();

// The QFont a LOGFONT stands for (face mapped to an installed one).
QFont MakeQFont(const LOGFONT& info);

// The handle of the 1 x 1 bitmap that every new memory context starts with (each context has an
// image of its own behind it).
HBITMAP DefaultBitmap();

// A solid brush that DeleteObject leaves alone (system colour brushes).
HBRUSH CreateStockSolidBrush(COLORREF color);

// A context that draws with a painter owned by someone else (a widget's paint event), with the
// client area's origin and clip. Deleted with DeleteDC.
HDC CreatePainterDC(QPainter* painter);
// A context that only measures (drawing is discarded).
HDC CreateMeasureDC();

// Raw access for other parts of the layer: the image behind a memory context's selected bitmap
// (null for other contexts), and the painter that draws on a context (begun on demand).
QImage* ImageOf(HDC dc);
QPainter* PainterOf(HDC dc);
// The font selected into a context.
QFont FontOfDC(HDC dc);

}  // namespace plat::gdi
