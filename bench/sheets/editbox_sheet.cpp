// Renders editbox.png of bench/control_sheet.
#include <cstdio>

#include "bench/sheets/control_sheets.h"

bool RenderEditBoxSheet(const std::string& folder)
{
    std::fprintf(stderr, "control_sheet: editbox.png is not drawn yet (%s)\n", folder.c_str());
    return false;
}
