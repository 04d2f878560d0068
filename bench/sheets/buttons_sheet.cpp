// Renders buttons.png of bench/control_sheet.
#include <cstdio>

#include "bench/sheets/control_sheets.h"

bool RenderButtonsSheet(const std::string& folder)
{
    std::fprintf(stderr, "control_sheet: buttons.png is not drawn yet (%s)\n", folder.c_str());
    return false;
}
