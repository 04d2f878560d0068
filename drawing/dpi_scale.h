// Scaling pixel values by the UI scale factor.
#pragma once

#include <cstdint>

namespace rg_Korvel_MingLingJi {

// The scale every scaled size of the controls uses: the application's UI scale factor as read
// at the first call, at least 1, and kept for the rest of the run (later changes of the
// application's factor have no effect).
double DpiScale();

// The largest design size (a height, a side, a spacing) that a control's stream form takes: more
// than any screen shows (a 4K screen is 2160 high, an 8K one 4320).
inline constexpr int32_t kMaxDesignPixels = 4096;

// The largest size in device pixels that a control keeps from scaling a design size or measuring a
// font, as its stream form takes it: 16 times the largest design size and the lines of the
// largest font (1500 points) at UI scales beyond any screen's, and still so far below the 32-bit
// limit that sums of a few of them stay inside it.
inline constexpr int32_t kMaxDevicePixels = 16 * kMaxDesignPixels;

// pixels × scale and pixels ÷ scale, truncated toward zero; results beyond the int32 range stop
// at its ends.
int32_t ScaleForDpi(int32_t pixels);
int32_t UnscaleForDpi(int32_t pixels);

// A double truncated toward zero into the int32 range (NaN gives 0). The scaled and estimated
// sizes all end this way.
int32_t TruncateToInt32(double value);

// Tests: forget the kept scale, so that the next call reads the application's factor again.
void ResetDpiScaleForTesting();

}  // namespace rg_Korvel_MingLingJi
