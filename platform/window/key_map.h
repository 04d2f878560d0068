// Virtual-key codes of Qt key events (private to the layer; uses Qt).
#pragma once

#include <Qt>

namespace plat::detail {

// The virtual-key code of a Qt key, 0 for a key without one.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual-key code (for events made up by the layer), Qt::Key_unknown if none.
int QtKeyFromVirtualKey(int virtualKey);

}  // namespace plat::detail
