// Scaling pixel values by the UI scale factor.
#pragma once

#include <cstdint>

namespace rg_Korvel_MingLingJi {

// The scale every scaled size of the controls uses: the application's UI scale factor as read
// at the first call, at least 1, and kept for the rest of the run (later changes of the
// application's factor have no effect).
double DpiScale();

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
