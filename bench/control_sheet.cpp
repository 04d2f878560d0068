// Renders the basic controls, as the program builds them, into PNG pictures that can be looked at:
// buttons.png, scrollbars.png, editbox.png, pie.png, tabs.png, colour.png,
// dropdown.png, inputbox.png, brandstrip.png and gridcells.png. Usage: control_sheet OUTDIR [--scale S]
// (S is the UI scale factor, 1 by default; 1.5 shows the layout at 144 dpi).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/application.h"
#include "bench/sheets/control_sheets.h"
#include "bench/sheets/sheet_session.h"
#include "platform/window/application.h"

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--scale")) {
        std::fprintf(stderr, "usage: control_sheet OUTDIR [--scale S]\n");
        return 2;
    }
    double scale = argc == 4 ? std::atof(argv[3]) : 1.0;
    if (scale < 1.0 || scale > 4.0) {
        std::fprintf(stderr, "control_sheet: the scale must lie between 1 and 4\n");
        return 2;
    }
    std::string folder = argv[1];
    mkdir(folder.c_str(), 0755);
    if (!folder.ends_with('/'))
        folder += '/';

    StartOffscreenApplication(argc, argv, scale);

    bool written = RenderButtonsSheet(folder);
    written = RenderScrollBarsSheet(folder) && written;
    written = RenderEditBoxSheet(folder) && written;
    written = RenderPieSheet(folder) && written;
    written = RenderTabsSheet(folder) && written;
    written = RenderColourSheet(folder) && written;
    written = RenderDropDownSheet(folder) && written;
    written = RenderInputBoxSheet(folder) && written;
    written = RenderBrandStripSheet(folder) && written;
    written = RenderGridSheet(folder) && written;
    plat::ShutdownApplication();
    return written ? 0 : 1;
}
