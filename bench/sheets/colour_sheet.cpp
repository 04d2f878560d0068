// Renders colour.png of bench/control_sheet: the colour chooser pop-up as ShowPopup opens it (its
// wait left out), with the mouse resting on a spectrum cell, which previews that cell's colour
// in every field and on the bar.
#include <cstdio>
#include <string>

#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"
#include "controls/colour_chooser.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelYanSeXuanZeChuangKouLei;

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
    PumpSheetMessages();
    // The mouse resting on a cell of the spectrum.
    const rg_KorvelYanSeXuanZeChuangKouLei::Cell cell = chooser.CellRect(9, 11);
    plat::SendMessage(chooser.Spectrum.GetWindow(), plat::WM_MOUSEMOVE, 0,
                      plat::MAKELPARAM(cell.left + cell.width / 2, cell.top + cell.height / 2));
    PumpSheetMessages();

    // The chooser as it shows now.
    SheetCanvas picture(chooser.GetWidth(), chooser.GetHeight());
    const std::string path = folder + "colour.png";
    if (!picture.Grab(chooser.GetWindow(), 0, 0, chooser.GetWidth(), chooser.GetHeight()) || !picture.SavePng(path)) {
        std::fprintf(stderr, "control_sheet: %s was not written\n", path.c_str());
        return false;
    }
    return true;
}
