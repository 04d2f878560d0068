// Draws every embedded resource into one labelled contact sheet, so that the set can be looked at
// side by side: each SVG icon at 16, 24 and 48 pixels, each picture at its own size, tiers of one
// picture in a row. Usage: icon_sheet OUT.png
//
// The icons go through the rendered-icon cache over white, at their exact pixel size (no UI
// scaling), as the controls get them; the cache file is kept in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_instance.h"
#include "bench/sheets/icon_cache_folder.h"
#include "bench/sheets/sheet_canvas.h"
#include "drawing/icon_cache.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/system/resources.h"
#include "platform/window/application.h"

namespace {

constexpr int kWidth = 1720;
constexpr int kIconSizes[] = {16, 24, 48};
constexpr int kIconColumns = 8;
constexpr int kIconCellWidth = 210;
constexpr int kIconCellHeight = 86;

struct Label {
    int id;
    const char16_t* text;
};

// What each resource is, as the sheet labels it.
constexpr Label kLabels[] = {
    {500, u"import log"},     {501, u"share chart"},    {502, u"export"},          {503, u"statistics"},
    {504, u"cat 0 G"},        {505, u"cat 1 B"},        {506, u"cat 2 360"},       {507, u"cat 3 S"},
    {508, u"cat 4 YD"},       {509, u"cat 6 Y"},        {510, u"cat 5 M"},         {511, u"cat 7 spare"},
    {512, u"cat 8 E"},        {513, u"cat 9 C"},        {514, u"cat 10 cloud"},    {515, u"cat 11 spider"},
    {516, u"cat 12 browser"}, {517, u"tab time"},       {518, u"tab URL"},         {519, u"tab IP"},
    {520, u"tab status"},     {521, u"restore"},        {522, u"clear"},           {523, u"paste"},
    {524, u"import content"}, {525, u"import path"},    {526, u"ok / modify"},     {527, u"cancel"},
    {528, u"snippet"},        {529, u"own snippet"},    {530, u"add"},             {531, u"delete"},
    {532, u"glyph canvas"},   {533, u"information"},    {534, u"warning"},         {535, u"news"},
    {536, u"logo"},           {541, u"question mark"},  {546, u"globe"},           {551, u"chat"},
};

std::u16string LabelOf(int id)
{
    std::u16string text;
    for (char c : std::to_string(id))
        text += static_cast<char16_t>(c);
    for (const Label& label : kLabels) {
        if (label.id == id)
            return text + u" " + label.text;
    }
    return text;
}

std::string_view AsText(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsSvg(int id)
{
    return AsText(plat::LoadResourceBytes(id)).starts_with("<svg");
}

// The icon at `pixels` × `pixels` over opaque white, through the icon cache.
plat::HBITMAP RenderIcon(int id, int pixels)
{
    CTesMem svg;
    CTesMem png = rg_Korvel_MingLingJi::RenderCachedIcon(id, svg, pixels, pixels, 0, 1, 0xFFFFFFFF);
    return CTesAppInstance::ImageFromBytes(png);
}

// The sheet with the pictures this program places on it.
class Sheet : public SheetCanvas {
public:
    using SheetCanvas::SheetCanvas;

    // Draws the bitmap with its top-left corner at (x, y), deletes it and returns its size
    // (0 × 0 when there is none, drawn as a red box).
    plat::SIZE Picture(int x, int y, plat::HBITMAP picture)
    {
        plat::SIZE size{};
        if (!picture || !plat::GetBitmapSize(picture, &size)) {
            plat::HBRUSH red = plat::CreateSolidBrush(0x0000FF);
            plat::FrameRect(dc(), plat::RECT{x, y, x + 16, y + 16}, red);
            plat::DeleteObject(red);
            return size;
        }
        plat::HDC source = plat::CreateCompatibleDC(nullptr);
        plat::HBITMAP previous = plat::SelectObject(source, picture);
        plat::BitBlt(dc(), x, y, size.cx, size.cy, source, 0, 0, plat::SRCCOPY);
        plat::SelectObject(source, previous);
        plat::DeleteDC(source);
        plat::DeleteObject(picture);
        return size;
    }

    // A thin grey frame just outside a picture, so that white edges show.
    void Outline(int x, int y, plat::SIZE size)
    {
        plat::HBRUSH grey = plat::CreateSolidBrush(0xDDDDDD);
        plat::FrameRect(dc(), plat::RECT{x - 1, y - 1, x + size.cx + 1, y + size.cy + 1}, grey);
        plat::DeleteObject(grey);
    }
};

// --- layout ------------------------------------------------------------------------------------

// One cell per icon: the three sizes on a common base line, the label under them.
int DrawIcons(Sheet& sheet, const std::vector<int>& icons, int top)
{
    sheet.Text(10, top, u"SVG icons at 16, 24 and 48 px");
    top += 26;
    for (size_t i = 0; i < icons.size(); ++i) {
        int x = 10 + static_cast<int>(i % kIconColumns) * kIconCellWidth;
        int y = top + static_cast<int>(i / kIconColumns) * kIconCellHeight;
        for (int pixels : kIconSizes) {
            sheet.Picture(x, y + 48 - pixels, RenderIcon(icons[i], pixels));
            x += pixels + 12;
        }
        sheet.Text(10 + static_cast<int>(i % kIconColumns) * kIconCellWidth, y + 54, LabelOf(icons[i]));
    }
    int rows = static_cast<int>((icons.size() + kIconColumns - 1) / kIconColumns);
    return top + rows * kIconCellHeight + 10;
}

// The pictures: one that stands alone, then the tiers of each group in a row.
int DrawPictures(Sheet& sheet, const std::vector<int>& pictures, int top)
{
    sheet.Text(10, top, u"Pictures at their own size (groups of five: scale tiers 0-4)");
    top += 26;
    size_t i = 0;
    while (i < pictures.size()) {
        // A run of consecutive ids from 536 on is one picture in five tiers.
        size_t count = pictures[i] >= 536 ? 5 : 1;
        int x = 10;
        int rowHeight = 0;
        sheet.Text(x, top, LabelOf(pictures[i]));
        for (size_t k = 0; k < count && i < pictures.size(); ++k, ++i) {
            int id = pictures[i];
            plat::SIZE size = sheet.Picture(x, top + 20, plat::LoadResourceBitmap(id));
            sheet.Outline(x, top + 20, size);
            std::u16string caption;
            for (char c : std::to_string(id) + "  " + std::to_string(size.cx) + "x" + std::to_string(size.cy))
                caption += static_cast<char16_t>(c);
            sheet.Text(x, top + 24 + size.cy, caption, SheetCanvas::kMuted);
            x += std::max(size.cx, 90) + 24;
            rowHeight = std::max(rowHeight, size.cy);
        }
        top += rowHeight + 50;
    }
    return top;
}

// Draws every embedded resource into the PNG file; returns the exit code.
int DrawSheet(const char* path)
{
    std::vector<int> icons;
    std::vector<int> pictures;
    for (int id : plat::EmbeddedResourceIds())
        (IsSvg(id) ? icons : pictures).push_back(id);

    int height = 0;
    {
        Sheet measure(1, 1);
        height = DrawPictures(measure, pictures, DrawIcons(measure, icons, 10));
    }
    Sheet sheet(kWidth, height);
    DrawPictures(sheet, pictures, DrawIcons(sheet, icons, 10));
    if (!sheet.SavePng(path)) {
        std::fprintf(stderr, "icon_sheet: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s: %zu icons, %zu pictures, %d x %d\n", path, icons.size(), pictures.size(), kWidth, height);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_sheet OUT.png\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        std::string folder = "/tmp/runtime-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    }
    plat::InitApplication(argc, argv);
    int result = 0;
    {
        TemporaryIconCache cache;
        result = DrawSheet(argv[1]);
    }
    plat::ShutdownApplication();
    return result;
}
