/*
 * Wraps a Qt SVG renderer behind SvgDocument and turns its drawing into RgbaBitmap pixels. Loading
 * installs a log filter once, then parses the file. Rendering resolves the requested size against
 * the document's default size and bounds it. It then draws into a premultiplied Qt image filled
 * with the background. Finally it converts to straight RGBA and copies the rows out without
 * padding.
 */
#include "platform/svg/svg_document.h"

#include <QColor>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <cmath>
#include <cstring>

#include "platform/window/qt_text.h"

namespace plat {

namespace {

// A bitmap above this many pixels (256 MB of pixels) is refused rather than allocated.
constexpr int64_t kMaxPixels = int64_t{1} << 26;
// Neither side may exceed this, whether it was given or derived.
constexpr int kMaxSide = 32767;

// Splits 0xRRGGBBAA into its bytes: 0x336699FF gives red 0x33, green 0x66, blue 0x99 and alpha
// 0xFF.
QColor ColorOfRgba(uint32_t rgba)
{
    return QColor(static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                  static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF));
}

// The missing side from the other and the document's proportions; -1 when it cannot be found.
int DerivedSide(int given, int documentGiven, int documentOther)
{
    if (documentGiven <= 0 || documentOther <= 0)
        return -1;
    // Rounded up, so a positive input never yields 0. Height 100 for a 300 × 200 document gives
    // ceil(100 × 300 / 200) = 150.
    const double side = std::ceil(static_cast<double>(given) * documentOther / documentGiven);
    return side > kMaxSide ? -1 : static_cast<int>(side);
}

// The filter installed before ours, kept so that it still applies.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// A document that does not parse is an ordinary result for the caller, not a warning for the log.
void QuietSvgParser(QLoggingCategory* category)
{
    // Calls the earlier filter first so its settings stay, then turns off warnings only for the
    // qt.svg category.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.svg") == 0)
        category->setEnabled(QtWarningMsg, false);
}

void InstallQuietParserOnce()
{
    // A function-local static is initialised once even across threads, so the filter is installed
    // once per process.
    static const bool installed = [] {
        previousFilter = QLoggingCategory::installFilter(QuietSvgParser);
        return true;
    }();
    (void)installed;
}

}  // namespace

struct SvgDocument::Impl {
    QSvgRenderer renderer;
};

SvgDocument::SvgDocument(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::LoadFromFile(std::u16string_view path)
{
    if (path.empty())
        return nullptr;
    InstallQuietParserOnce();
    auto impl = std::make_unique<Impl>();
    // Both a failed load and a renderer that reports itself invalid give null.
    if (!impl->renderer.load(ToQString(path)) || !impl->renderer.isValid())
        return nullptr;
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(impl)));
}

int SvgDocument::DefaultWidth() const
{
    return m_Impl->renderer.defaultSize().width();
}

int SvgDocument::DefaultHeight() const
{
    return m_Impl->renderer.defaultSize().height();
}

RgbaBitmap SvgDocument::RenderToBitmap(int width, int height, uint32_t background) const
{
    if (width < 0 || height < 0)
        return {};
    // With both sides 0 the default size is used as it stands; a default of 0 or less is refused
    // by the check below.
    if (width == 0 && height == 0) {
        width = DefaultWidth();
        height = DefaultHeight();
    } else if (width == 0) {
        width = DerivedSide(height, DefaultHeight(), DefaultWidth());
    } else if (height == 0) {
        height = DerivedSide(width, DefaultWidth(), DefaultHeight());
    }
    // The side limit and the total of 2^26 pixels are checked before anything is allocated, with a
    // 64-bit product so 32767 × 32767 cannot overflow. For example, 10000 × 10000 is 10^8 pixels,
    // which is above 2^26 (67108864) and is refused.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        int64_t{width} * height > kMaxPixels)
        return {};

    // Qt paints into a premultiplied format, and a null image here means the allocation failed.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(ColorOfRgba(background));
    {
        // The painter lives in its own scope, so painting has ended before the image is converted.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_Impl->renderer.render(&painter, QRectF(0, 0, width, height));
    }
    // RGBA8888 undoes the premultiplication and stores bytes in R, G, B, A order, which is the
    // layout RgbaBitmap needs.
    const QImage straight = canvas.convertToFormat(QImage::Format_RGBA8888);
    if (straight.isNull())
        return {};

    RgbaBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    bitmap.pixels.resize(rowBytes * static_cast<size_t>(height));
    // Rows are copied one at a time because the Qt image's line stride is not assumed to equal
    // width × 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.pixels.data() + rowBytes * static_cast<size_t>(y), straight.constScanLine(y), rowBytes);
    return bitmap;
}

}  // namespace plat
