// Renders inputbox.png of bench/control_sheet.
#include <cstdio>

#include "bench/sheets/control_sheets.h"

bool RenderInputBoxSheet(const std::string& folder)
{
    std::fprintf(stderr, "control_sheet: inputbox.png is not drawn yet (%s)\n", folder.c_str());
    return false;
}
