// Renders colour.png of bench/control_sheet: the colour chooser pop-up as ShowPopup opens it (its
// wait left out), with the mouse resting on a spectrum cell, which previews that cell's colour
// in every field and on the bar.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "base/message_pump.h"
#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "controls/colour_chooser.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/objects.h"
#include "platform/svg/image_writer.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;

// What the window shows now, as PNG bytes.
std::vector<uint8_t> Snapshot(const CTesWinControl& window)
{
    const int width = window.GetWidth();
    const int height = window.GetHeight();
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP bitmap = plat::CreateCompatibleBitmap(dc, width, height);
    plat::HBITMAP previous = plat::SelectObject(dc, bitmap);
    plat::PrintWindow(window.GetWindow(), dc);
    plat::BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = -height;  // top row first
    info.biBitCount = 32;
    std::vector<uint8_t> bgrx(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const bool read = plat::GetDIBits(dc, bitmap, 0, static_cast<plat::UINT>(height), bgrx.data(), &info,
                                      plat::DIB_RGB_COLORS) == height;
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    plat::DeleteObject(bitmap);
    if (!read)
        return {};
    plat::RgbaBitmap rgba{width, height, std::vector<uint8_t>(bgrx.size())};
    for (size_t i = 0; i < bgrx.size(); i += 4) {
        rgba.pixels[i] = bgrx[i + 2];
        rgba.pixels[i + 1] = bgrx[i + 1];
        rgba.pixels[i + 2] = bgrx[i];
        rgba.pixels[i + 3] = 0xFF;
    }
    return plat::EncodePng(rgba);
}

}  // namespace

bool RenderColourSheet(const std::string& folder)
{
    // The window the pop-up opens next to, as the drop-down box would be.
    CTesWinForm anchor;
    anchor.SetText(u"锚");
    if (!anchor.Create(nullptr, 20, 20, 240, 40)) {
        std::fprintf(stderr, "control_sheet: colour.png: the anchor window was not created\n");
        return false;
    }
    rg_KorvelYanSeXuanZeChuangKouLei chooser;
    if (!chooser.OpenPopup(anchor.GetWindow(), 0x2E8B57)) {
        std::fprintf(stderr, "control_sheet: colour.png: the chooser was not opened\n");
        return false;
    }
    ProcessPendingMessages();
    // The mouse resting on a cell of the spectrum.
    const rg_KorvelYanSeXuanZeChuangKouLei::Cell cell = chooser.CellRect(9, 11);
    plat::SendMessage(chooser.Spectrum.GetWindow(), plat::WM_MOUSEMOVE, 0,
                      plat::MAKELPARAM(cell.left + cell.width / 2, cell.top + cell.height / 2));
    ProcessPendingMessages();

    const std::vector<uint8_t> png = Snapshot(chooser);
    const std::string path = folder + "colour.png";
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !file.good()) {
        std::fprintf(stderr, "control_sheet: %s was not written\n", path.c_str());
        return false;
    }
    return true;
}
