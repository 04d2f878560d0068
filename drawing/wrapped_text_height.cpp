/*
 * Passes the character width and line height of a metrics record to the foundation height
 * estimate, first writing default metrics into a record that reports itself empty.
 */
#include "drawing/wrapped_text_height.h"

#include "drawing/layout_position.h"
#include "foundation/wrapped_text_height.h"

namespace rg_Korvel_MingLingJi {

int64_t EstimateWrappedTextHeight(std::u16string_view text, int64_t width,
                                  rg_KorvelWeiZhiLei& metrics)
{
    if (metrics.IsEmptyObject()) {
        metrics.CharWidth = 6;
        metrics.LineHeight = 12;
        // The extent is changed only while it follows; with Left 10 and Top 20 it becomes Right 15
        // and Bottom 31.
        if (metrics.ExtentFollows) {
            metrics.Right = metrics.Left + 5;
            metrics.Bottom = metrics.Top + 11;
        }
    }
    return EstimateWrappedTextHeight(text, width, metrics.CharWidth, metrics.LineHeight);
}

}  // namespace rg_Korvel_MingLingJi
