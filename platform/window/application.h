// The process's user-interface set-up: the application object, the UI thread, the screen's DPI and metrics.
#pragma once

#include <thread>

#include "platform/window/types.h"

namespace plat {

// Creates the application object once, on the calling thread, which becomes the UI thread that
// owns every window. Qt's own high-DPI scaling is turned off, so that one program pixel is one
// device pixel; the program scales by GetScreenDpi itself. The numeric part of the C locale is
// left as "C", and Qt's own texts are Chinese. Later calls do nothing. Returns true when the
// application object exists afterwards.
bool InitApplication(int argc, char** argv);
bool IsApplicationReady();
// Destroys the remaining windows and the application object.
void ShutdownApplication();

// The UI thread: the thread that called InitApplication.
bool IsUiThread();
std::thread::id UiThreadId();

// The effective DPI of the primary screen (96 at 100 % scale, 144 at 150 %); 96 without a
// screen. Fixed once read, as the program computes its scale factor once.
int GetScreenDpi();
// Tests may replace the DPI (0 returns to the screen's).
void SetScreenDpiForTesting(int dpi);

// System metrics (sizes in device pixels, scaled with the DPI where the desktop scales them).
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
int GetSystemMetrics(int index);

// The primary screen's area without panels and task bars, in screen coordinates.
RECT GetWorkArea();

}  // namespace plat
