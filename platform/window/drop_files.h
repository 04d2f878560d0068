// Files dropped on a window: accepting drops, and reading the WM_DROPFILES record.
#pragma once

#include <cstdint>

#include "platform/window/types.h"

namespace plat {

// Lets files dropped from the desktop reach the window (sets WS_EX_ACCEPTFILES) or stops it.
void DragAcceptFiles(HWND window, bool accept);

// With index 0xFFFFFFFF: the number of files. With a null buffer: the length of file `index`
// (without the terminating zero). Otherwise copies at most size - 1 units of the path and a
// zero into the buffer and returns the number of units copied; 0 for an invalid record or index.
uint32_t DragQueryFile(HDROP drop, uint32_t index, char16_t* buffer, uint32_t size);
// The drop point in the window's client coordinates; true when it lies in the client area.
bool DragQueryPoint(HDROP drop, POINT* point);
// Frees the record; it is invalid afterwards. A record not finished by its WM_DROPFILES handler
// is freed once that message has been dispatched.
void DragFinish(HDROP drop);

}  // namespace plat
