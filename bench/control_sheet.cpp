// Renders the basic controls, as the program builds them, into PNG pictures that can be looked at:
// buttons.png, scrollbars.png, editbox.png, pie.png, tabs.png, colour.png,
// dropdown.png, inputbox.png and brandstrip.png. Usage: control_sheet OUTDIR [--scale S]
// (S is the UI scale factor, 1 by default; 1.5 shows the layout at 144 dpi).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/application.h"
#include "bench/sheets/control_sheets.h"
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

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        std::string runtime = "/tmp/runtime-" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    plat::InitApplication(argc, argv);
    // The screen's DPI for fonts and system metrics, the factor for the program's own scaling.
    plat::SetScreenDpiForTesting(static_cast<int>(96 * scale + 0.5));
    SetTesUiScaleFactorForTesting(scale);

    bool written = RenderButtonsSheet(folder);
    written = RenderScrollBarsSheet(folder) && written;
    written = RenderEditBoxSheet(folder) && written;
    written = RenderPieSheet(folder) && written;
    written = RenderTabsSheet(folder) && written;
    written = RenderColourSheet(folder) && written;
    written = RenderDropDownSheet(folder) && written;
    written = RenderInputBoxSheet(folder) && written;
    written = RenderBrandStripSheet(folder) && written;
    plat::ShutdownApplication();
    return written ? 0 : 1;
}
