#include "drawing/dpi_scale.h"

#include <cmath>
#include <limits>

#include "base/application.h"

namespace rg_Korvel_MingLingJi {

namespace {

double g_scale = 0;  // 0 until the first call; UI thread only

}  // namespace

double DpiScale()
{
    if (g_scale == 0) {
        const double factor = TesUiScaleFactor();
        // Also catches NaN: the comparison fails and the factor is replaced.
        g_scale = factor >= 1 && std::isfinite(factor) ? factor : 1.0;
    }
    return g_scale;
}

int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t ScaleForDpi(int32_t pixels)
{
    return TruncateToInt32(static_cast<double>(pixels) * DpiScale());
}

int32_t UnscaleForDpi(int32_t pixels)
{
    return TruncateToInt32(static_cast<double>(pixels) / DpiScale());
}

void ResetDpiScaleForTesting()
{
    g_scale = 0;
}

}  // namespace rg_Korvel_MingLingJi
