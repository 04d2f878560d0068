// The pictures of bench/control_sheet: each function renders real controls on the offscreen
// platform at the current UI scale and writes one PNG into the folder (with its trailing '/').
// Each returns false, after saying why on stderr, when it could not write its picture.
#pragma once

#include <string>

bool RenderButtonsSheet(const std::string& folder);
bool RenderScrollBarsSheet(const std::string& folder);
bool RenderEditBoxSheet(const std::string& folder);
bool RenderPieSheet(const std::string& folder);
bool RenderTabsSheet(const std::string& folder);
bool RenderColourSheet(const std::string& folder);
bool RenderDropDownSheet(const std::string& folder);
bool RenderInputBoxSheet(const std::string& folder);
bool RenderBrandStripSheet(const std::string& folder);
bool RenderGridSheet(const std::string& folder);
