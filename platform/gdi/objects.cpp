/*
 * Keeps GDI-style pens, brushes, fonts and bitmaps in one process-wide table keyed by integer
 * handles, and builds the Qt pen, brush, font or image that drawing code uses for each. A Create
 * function fills in an object, derives its Qt form once, then registers it with AddObject. The
 * typed XOf lookups and DeleteObject go back through the same table under its mutex and reject a
 * handle whose stored kind differs. Stock objects are built on first use and flagged so that
 * deletion keeps them. Font faces pass through KnownFace, which maps requested Windows names to
 * installed CJK faces and caches each answer.
 */
#include "platform/gdi/objects.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/application.h"
#include "platform/window/qt_text.h"

namespace plat {
namespace gdi {
namespace {

// Handles of drawing objects are numbers in one table, so that a stale or foreign handle is
// refused instead of being dereferenced. Any thread may create and use objects.
struct ObjectTable {
    // Guards both the map and next; every access to the table in this file takes it first.
    std::mutex mutex;
    // Shared pointers let a caller that has already looked up an object keep using it after
    // DeleteObject erases the entry.
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    // Seed for handle values; AddObject adds 4 before each use, so the first handle is 0x10004 and
    // each later one is 4 above the last.
    uintptr_t next = 0x10000;
};

ObjectTable& Table()
{
    // Never destroyed, so lookups made while other statics are being torn down still reach a valid
    // table.
    static ObjectTable* table = new ObjectTable;  // lives to the end of the process
    return *table;
}

uintptr_t AddObject(std::shared_ptr<Object> object)
{
    ObjectTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Incremented before insertion: with next at 0x10004, the new object gets 0x10008.
    table.next += 4;
    table.objects.emplace(table.next, std::move(object));
    return table.next;
}

std::shared_ptr<Object> FindObject(uintptr_t handle, Kind kind)
{
    ObjectTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.objects.find(handle);
    // A known number stored under another kind, such as a pen handle passed as a brush, is treated
    // like an unknown handle.
    if (found == table.objects.end() || found->second->kind != kind)
        return nullptr;
    return found->second;
}

bool RemoveObject(uintptr_t handle, Kind kind)
{
    ObjectTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.objects.find(handle);
    if (found == table.objects.end() || found->second->kind != kind)
        return false;
    // Stock objects are found and reported as deleted but stay in the table, so shared stock
    // handles remain valid after any caller deletes them.
    if (!found->second->stock)
        table.objects.erase(found);
    return true;
}

template <typename Handle>
Handle ToHandle(uintptr_t value)
{
    // The table value only travels inside the handle type; it is looked up, never dereferenced.
    return reinterpret_cast<Handle>(value);
}

template <typename Handle>
uintptr_t FromHandle(Handle handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

// Windows face names the program asks for, and the installed faces with the same coverage that
// stand in for them when they are not installed themselves.
struct FaceMapping {
    const char16_t* windowsFace;
    const char* installedFace;
};
constexpr const char* kSansFace = "Noto Sans CJK SC";
constexpr const char* kSerifFace = "Noto Serif CJK SC";
constexpr const char* kMonoFace = "Noto Sans Mono CJK SC";
// Keys are compared with the lower-cased request, so every entry must itself be lower case; the
// CJK names have no case to fold.
constexpr std::array kFaceMappings{
    FaceMapping{u"微软雅黑", kSansFace},        FaceMapping{u"microsoft yahei", kSansFace},
    FaceMapping{u"microsoft yahei ui", kSansFace}, FaceMapping{u"黑体", kSansFace},
    FaceMapping{u"simhei", kSansFace},          FaceMapping{u"等线", kSansFace},
    FaceMapping{u"dengxian", kSansFace},        FaceMapping{u"segoe ui", kSansFace},
    FaceMapping{u"tahoma", kSansFace},          FaceMapping{u"arial", kSansFace},
    FaceMapping{u"verdana", kSansFace},         FaceMapping{u"ms shell dlg", kSansFace},
    FaceMapping{u"ms shell dlg 2", kSansFace},  FaceMapping{u"system", kSansFace},
    FaceMapping{u"宋体", kSerifFace},           FaceMapping{u"simsun", kSerifFace},
    FaceMapping{u"新宋体", kSerifFace},         FaceMapping{u"nsimsun", kSerifFace},
    FaceMapping{u"仿宋", kSerifFace},           FaceMapping{u"fangsong", kSerifFace},
    FaceMapping{u"楷体", kSerifFace},           FaceMapping{u"kaiti", kSerifFace},
    FaceMapping{u"times new roman", kSerifFace}, FaceMapping{u"consolas", kMonoFace},
    FaceMapping{u"courier new", kMonoFace},     FaceMapping{u"lucida console", kMonoFace},
};

// The installed face for a requested one, or the sans face when it is neither installed nor
// one of the mapped Windows faces.
QString InstalledFace(const std::u16string& face)
{
    // KnownFace is empty when the face is neither installed nor mapped; an empty request always
    // ends up here and gets the sans face.
    QString known = KnownFace(face);
    return known.isEmpty() ? QString::fromLatin1(kSansFace) : known;
}

// Ratio of a font's cell height (ascent + descent) to its em size, to honour positive heights.
double CellToEmRatio(const QFont& font)
{
    // Measured on a copy at a 100-pixel em, so the caller's font is untouched and the division is
    // direct: a 125-pixel cell gives 1.25.
    QFont probe(font);
    probe.setPixelSize(100);
    double cell = QFontMetricsF(probe).height();
    // A font that reports no height falls back to 1, so a positive height is then used unchanged
    // as the em size.
    return cell > 0 ? cell / 100.0 : 1.0;
}

}  // namespace

QString KnownFace(const std::u16string& face)
{
    // The cache is keyed by the untrimmed request and also stores empty answers, so each distinct
    // string queries the font database at most once.
    static std::mutex mutex;
    static std::unordered_map<std::u16string, QString> cache;
    std::lock_guard lock(mutex);
    auto found = cache.find(face);
    if (found != cache.end())
        return found->second;
    QString result;
    QString requested = ToQString(face).trimmed();
    // An installed family wins over the mapping table, so a system that has the named face itself
    // uses it.
    if (!requested.isEmpty() && QFontDatabase::hasFamily(requested)) {
        result = requested;
    } else {
        QString lower = requested.toLower();
        // Linear search; the first entry whose name matches decides.
        for (const FaceMapping& mapping : kFaceMappings) {
            if (lower == QStringView(mapping.windowsFace)) {
                result = QString::fromLatin1(mapping.installedFace);
                break;
            }
        }
    }
    // Reached only on a cache miss, checked above under the same lock.
    cache.emplace(face, result);
    return result;
}

QString GenericSerifFace()
{
    return QString::fromLatin1(kSerifFace);
}

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQRgb(QRgb rgb)
{
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QFont MakeQFont(const LOGFONT& info)
{
    QFont font;
    QString face = InstalledFace(info.faceName);
    // The resolved face comes first, then the generic sans and another CJK face for characters it
    // lacks; the loop skips a fallback equal to the face so no family is listed twice.
    QStringList families{face};
    for (const char* fallback : {kSansFace, "WenQuanYi Micro Hei"}) {
        if (face != QLatin1String(fallback))
            families << QString::fromLatin1(fallback);
    }
    font.setFamilies(families);
    // Zero or negative weights mean FW_NORMAL; the value is clamped to 1..1000 and handed to Qt as
    // a number, so 700 stays 700.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(info.weight <= 0 ? FW_NORMAL : info.weight, 1, 1000)));
    font.setItalic(info.italic);
    font.setUnderline(info.underline);
    font.setStrikeOut(info.strikeOut);
    font.setKerning(false);
    int pixels = 0;
    // The three branches follow LOGFONT's height rules by sign: negative is the em size, positive
    // the cell height, zero the default.
    if (info.height < 0) {
        pixels = -info.height;
    } else if (info.height > 0) {
        // A positive height is a cell height: with a cell-to-em ratio of 1.25, height 20 becomes
        // an em of 16 pixels.
        pixels = static_cast<int>(std::lround(info.height / CellToEmRatio(font)));
    } else {
        // A 12-pixel default at 96 DPI, scaled to the screen and rounded by adding half of 96: at
        // 144 DPI, (1728 + 48) / 96 = 18.
        pixels = (12 * GetScreenDpi() + 48) / 96;
    }
    // Keeps at least one pixel when a tiny positive height rounds to 0.
    font.setPixelSize(std::max(1, pixels));
    return font;
}

std::shared_ptr<Pen> PenOf(HPEN pen)
{
    // The static cast is sound because FindObject has already checked the stored kind; an unknown
    // or wrong-kind handle yields null.
    return std::static_pointer_cast<Pen>(FindObject(FromHandle(pen), Kind::Pen));
}

std::shared_ptr<Brush> BrushOf(HBRUSH brush)
{
    return std::static_pointer_cast<Brush>(FindObject(FromHandle(brush), Kind::Brush));
}

std::shared_ptr<Font> FontOf(HFONT font)
{
    return std::static_pointer_cast<Font>(FindObject(FromHandle(font), Kind::Font));
}

std::shared_ptr<Bitmap> BitmapOf(HBITMAP bitmap)
{
    return std::static_pointer_cast<Bitmap>(FindObject(FromHandle(bitmap), Kind::Bitmap));
}

namespace {

QPen MakeQPen(const Pen& pen)
{
    // A null pen ignores its width and colour entirely.
    if (pen.style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.color));
    // Width 0, which CreatePen also gives for negative widths, draws as one pixel.
    int width = std::max(1, pen.width);
    result.setWidth(width);
    switch (pen.style) {
    case PS_DASH: result.setStyle(Qt::DashLine); break;
    case PS_DOT: result.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: result.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: result.setStyle(Qt::DashDotDotLine); break;
    // PS_SOLID, PS_INSIDEFRAME and any other value draw as solid lines.
    default: result.setStyle(Qt::SolidLine); break;
    }
    // One-pixel lines leave out their last pixel, as the program's drawing code expects; wider
    // ones have round ends and joins.
    result.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    result.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    return result;
}

QBrush MakeQBrush(const Brush& brush)
{
    switch (brush.style) {
    case BS_SOLID:
        return QBrush(ToQColor(brush.color));
    case BS_HATCHED: {
        // The order follows HS_HORIZONTAL..HS_DIAGCROSS (0..5), so the hatch value indexes the
        // array directly; CreateHatchBrush refuses values outside that range.
        static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern,   Qt::FDiagPattern,
                                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ToQColor(brush.color), kHatches[brush.hatch]);
    }
    case BS_PATTERN:
        // Qt tiles the image across whatever area is filled.
        return QBrush(brush.pattern);
    default:
        // BS_NULL and any unknown style fill nothing.
        return QBrush(Qt::NoBrush);
    }
}

HPEN AddPen(int style, int width, COLORREF color, bool stock)
{
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->width = width;
    // Only the low 24 bits of the colour are kept; the top byte is dropped.
    pen->color = color & 0xFFFFFF;
    pen->stock = stock;
    // The Qt pen is derived once from the fields set above, so they must all be filled in before
    // this call.
    pen->pen = MakeQPen(*pen);
    return ToHandle<HPEN>(AddObject(std::move(pen)));
}

HBRUSH AddBrush(int style, COLORREF color, int hatch, QImage pattern, bool stock)
{
    auto brush = std::make_shared<Brush>();
    brush->style = style;
    brush->color = color & 0xFFFFFF;
    brush->hatch = hatch;
    brush->pattern = std::move(pattern);
    brush->stock = stock;
    brush->brush = MakeQBrush(*brush);
    return ToHandle<HBRUSH>(AddObject(std::move(brush)));
}

HBITMAP AddBitmap(QImage image)
{
    // A null image from a failed decode or allocation gets no handle.
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->image = std::move(image);
    return ToHandle<HBITMAP>(AddObject(std::move(bitmap)));
}

struct StockObjects {
    // Indexed directly by stock id, WHITE_BRUSH..NULL_BRUSH (0..5).
    std::array<HBRUSH, 6> brushes{};
    // Indexed by stock id minus WHITE_PEN, so WHITE_PEN, BLACK_PEN and NULL_PEN sit at 0, 1 and 2.
    std::array<HPEN, 3> pens{};
    HFONT guiFont = nullptr;
    HBITMAP defaultBitmap = nullptr;
};

const StockObjects& Stock()
{
    // Built on the first call; the language runs a function-local static's initializer only once,
    // even when several threads call at the same time.
    static const StockObjects* stock = [] {
        auto* objects = new StockObjects;
        // One colour per stock brush id; the last entry is unused because NULL_BRUSH is made with
        // BS_NULL.
        const COLORREF brushColors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
        for (int i = 0; i < 6; ++i)
            objects->brushes[i] = AddBrush(i == NULL_BRUSH ? BS_NULL : BS_SOLID, brushColors[i], 0, {}, true);
        objects->pens[0] = AddPen(PS_SOLID, 1, 0xFFFFFF, true);
        objects->pens[1] = AddPen(PS_SOLID, 1, 0x000000, true);
        objects->pens[2] = AddPen(PS_NULL, 1, 0x000000, true);
        auto font = std::make_shared<Font>();
        // The same default size MakeQFont picks for height 0, but stored as a negative em size, so
        // GetFontInfo reports it explicitly; the empty face resolves to the sans face.
        font->info.height = -((12 * GetScreenDpi() + 48) / 96);
        font->font = MakeQFont(font->info);
        font->stock = true;
        objects->guiFont = ToHandle<HFONT>(AddObject(std::move(font)));
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap->image.fill(0xFFFFFFFF);
        bitmap->stock = true;
        objects->defaultBitmap = ToHandle<HBITMAP>(AddObject(std::move(bitmap)));
        return objects;
    }();
    return *stock;
}

}  // namespace

HBRUSH CreateStockSolidBrush(COLORREF color)
{
    // Flagged as stock so DeleteObject leaves it in place; GetSysColorBrush hands out brushes made
    // here.
    return AddBrush(BS_SOLID, color, 0, {}, true);
}

HBITMAP DefaultBitmap()
{
    return Stock().defaultBitmap;
}

}  // namespace gdi

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF color)
{
    // An out-of-range style becomes solid instead of failing.
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        style = PS_SOLID;
    // A negative width becomes 0, which MakeQPen draws as one pixel.
    return AddPen(style, std::max(width, 0), color, false);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return AddBrush(BS_SOLID, color, 0, {}, false);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return AddBrush(BS_HATCHED, color, hatch, {}, false);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto object = BitmapOf(bitmap);
    if (!object)
        return nullptr;
    // The brush keeps an RGB32 image value of its own, so later drawing into the bitmap or
    // deleting it leaves the brush unchanged; the colour argument is not used for patterns.
    return AddBrush(BS_PATTERN, 0, 0, object->image.convertToFormat(QImage::Format_RGB32), false);
}

HFONT CreateFontIndirect(const LOGFONT& info)
{
    auto font = std::make_shared<Font>();
    font->info = info;
    // The C++ remainder keeps the dividend's sign: 4500 becomes 900 and -4500 becomes -900;
    // MakeQFont below does not read the escapement.
    font->info.escapement %= 3600;
    font->font = MakeQFont(info);
    return ToHandle<HFONT>(AddObject(std::move(font)));
}

// The device context is not used; every bitmap made here is 32-bit RGB.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    // Null when Qt cannot allocate the pixels for the requested size.
    if (image.isNull())
        return nullptr;
    // Opaque black: alpha 0xFF and zero colour.
    image.fill(0xFF000000);
    return AddBitmap(std::move(image));
}

HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* pixels, int stride)
{
    if (width < 1 || height < 1 || !pixels || stride < width)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The offset is computed in size_t so that a tall image with a wide stride does not
        // overflow int.
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (source[x] & 0xFFFFFF);
    }
    return AddBitmap(std::move(image));
}

HBITMAP CreateBitmapFromImageBytes(std::string_view bytes)
{
    if (bytes.empty())
        return nullptr;
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull())
        return nullptr;
    // Pictures with an alpha channel keep it as ARGB32; all others become opaque RGB32 like the
    // other bitmaps made here.
    return AddBitmap(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
}

// Each overload checks the handle's kind, so deleting a brush handle as a pen fails with false and
// leaves the brush alive.
bool DeleteObject(HPEN pen) { return RemoveObject(FromHandle(pen), Kind::Pen); }
bool DeleteObject(HBRUSH brush) { return RemoveObject(FromHandle(brush), Kind::Brush); }
bool DeleteObject(HFONT font) { return RemoveObject(FromHandle(font), Kind::Font); }
bool DeleteObject(HBITMAP bitmap) { return RemoveObject(FromHandle(bitmap), Kind::Bitmap); }

HBRUSH GetStockBrush(int id)
{
    if (id < WHITE_BRUSH || id > NULL_BRUSH)
        return nullptr;
    // Stock brush ids equal array positions 0..5, so no offset is needed.
    return Stock().brushes[static_cast<size_t>(id)];
}

HPEN GetStockPen(int id)
{
    if (id < WHITE_PEN || id > NULL_PEN)
        return nullptr;
    return Stock().pens[static_cast<size_t>(id - WHITE_PEN)];
}

HFONT GetStockFont(int id)
{
    // Only the default GUI font is offered; every other id gives null.
    return id == DEFAULT_GUI_FONT ? Stock().guiFont : nullptr;
}

bool GetFontInfo(HFONT font, LOGFONT* out)
{
    auto object = FontOf(font);
    if (!object || !out)
        return false;
    *out = object->info;
    return true;
}

bool GetBitmapSize(HBITMAP bitmap, SIZE* out)
{
    auto object = BitmapOf(bitmap);
    if (!object || !out)
        return false;
    *out = SIZE{object->image.width(), object->image.height()};
    return true;
}

bool GetBrushInfo(HBRUSH brush, int* style, COLORREF* color)
{
    auto object = BrushOf(brush);
    if (!object)
        return false;
    // Either output pointer may be null to skip that value.
    if (style)
        *style = object->style;
    if (color)
        *color = object->color;
    return true;
}

}  // namespace plat
