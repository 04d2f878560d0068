/*
 * Measures one line of text in the control's current window font through GDI, and caches width and
 * height per font text and text hash for the whole process. SlotOf gives each font text an index
 * into two parallel arrays of hash maps, one for widths and one for heights. CachedSize fills both
 * maps on a miss. MeasureTextLines splits a text and measures each line through the cache, while
 * MeasureTextWidthOrEstimate skips the cache and estimates from the ANSI length when a text is
 * long.
 */
#include "drawing/text_measure.h"

#include "base/convert.h"
#include "base/object_array.h"
#include "base/split.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "base/win_control.h"
#include "drawing/dpi_scale.h"
#include "foundation/hash_keys.h"
#include "foundation/ordered_maps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"

namespace rg_Korvel_MingLingJi {

namespace {

using rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ChangZhengShuDaoZhengShuHaXiBiao;
using rg_KorvelMingLingJi_ChangYongJiChengLei::rg_WenBenDaoZhengShuHaXiBiao;

// The measured sizes: a slot per font text, and in each slot a map from TextHash to the width
// and one to the height. UI thread only; never emptied during a run.
struct MeasureCache {
    // Font text to slot index in widths and heights.
    rg_WenBenDaoZhengShuHaXiBiao fontSlots;
    // widths and heights always grow together, so one slot index addresses both.
    CTesObjectArray widths;
    CTesObjectArray heights;
};

MeasureCache& Cache()
{
    // Built on first use and emptied only by ClearTextMeasureCacheForTesting.
    static MeasureCache cache;
    return cache;
}

int64_t SlotOf(const CWString& fontText)
{
    MeasureCache& cache = Cache();
    if (const int32_t* slot = cache.fontSlots.Find(fontText))
        return *slot;
    // The new slot is the current count (the third font text gets slot 2); both arrays grow before
    // the map records it.
    const int64_t slot = cache.widths.GetCount();
    cache.widths.Append(TesCreate<rg_ChangZhengShuDaoZhengShuHaXiBiao>());
    cache.heights.Append(TesCreate<rg_ChangZhengShuDaoZhengShuHaXiBiao>());
    cache.fontSlots[fontText] = static_cast<int32_t>(slot);
    return slot;
}

rg_ChangZhengShuDaoZhengShuHaXiBiao& MapAt(CTesObjectArray& maps, int64_t slot)
{
    // The cast holds because SlotOf appends only maps of this type.
    return *static_cast<rg_ChangZhengShuDaoZhengShuHaXiBiao*>(maps.Get(slot));
}

// One line of text in the font the window has at this moment.
plat::SIZE MeasureOnWindow(const CTesWinControl& component, std::u16string_view text)
{
    plat::SIZE size{};
    plat::HWND window = component.GetWindow();
    if (!window)
        return size;
    plat::HDC dc = plat::GetDC(window);
    if (!dc)
        return size;
    // WM_GETFONT gives null when the window uses the system font; the DC's own font is then left
    // in place.
    auto font = reinterpret_cast<plat::HFONT>(plat::SendMessage(window, plat::WM_GETFONT, 0, 0));
    plat::HFONT previous = font ? plat::SelectObject(dc, font) : nullptr;
    // A failed measurement yields 0×0 rather than a partial size.
    if (!plat::GetTextExtentPoint32(dc, text, &size))
        size = {};
    // The DC gets back the font it had before it is released.
    if (previous)
        plat::SelectObject(dc, previous);
    plat::ReleaseDC(window, dc);
    return size;
}

// The cached width (wanted = widths) or height of the text, measuring and keeping both on a miss.
int32_t CachedSize(const CTesWinControl& component, std::u16string_view text, const CWString& fontText,
                   bool wantWidth)
{
    MeasureCache& cache = Cache();
    const int64_t slot = SlotOf(fontText);
    const int64_t key = TextHash(text);
    auto& widths = MapAt(cache.widths, slot);
    auto& heights = MapAt(cache.heights, slot);
    // Only the map asked for is checked, but a miss writes both, so a later query for the other
    // size hits.
    if (const int32_t* known = (wantWidth ? widths : heights).Find(key))
        return *known;
    // A size of 0×0 from a missing window or failed measurement is cached too and returned for
    // that text afterwards.
    const plat::SIZE size = MeasureOnWindow(component, text);
    widths[key] = size.cx;
    heights[key] = size.cy;
    return wantWidth ? size.cx : size.cy;
}

}  // namespace

const CWString& LineHeightSampleText()
{
    static const CWString sample(u"中文字体AaBbGgYy高度");
    return sample;
}

int32_t MeasureTextWidth(const CTesWinControl& component, std::u16string_view text, CWString& fontText)
{
    if (fontText.IsEmpty())
        fontText.SetText(kDefaultMeasureFont);
    return CachedSize(component, text, fontText, true);
}

int32_t MeasureTextHeight(const CTesWinControl& component, std::u16string_view text, const CWString& fontText)
{
    return CachedSize(component, text, fontText, false);
}

int32_t MeasureTextLines(const CTesWinControl& component, CWString& fontText, rg_tessur_base::rg_WenBenShuZuLei& lines,
                         rg_tessur_base::rg_ZhengShuShuZuLei& widths, rg_tessur_base::rg_ZhengShuShuZuLei& heights,
                         int32_t& totalHeight, std::u16string_view text)
{
    if (!text.empty())
        SplitTextByChars(text, lines, u"\r\n", false, false);
    int32_t widest = 0;
    for (int64_t i = 0; i < lines.GetCount(); ++i) {
        const std::u16string_view line = lines.GetView(i);
        // The width comes first, so an empty fontText is filled in before the height call, and
        // both land in the same slot.
        const int32_t width = MeasureTextWidth(component, line, fontText);
        const int32_t height = MeasureTextHeight(component, line, fontText);
        widths.Append(width);
        heights.Append(height);
        // totalHeight is added to the caller's value, not reset.
        totalHeight += height;
        if (width > widest)
            widest = width;
    }
    return widest;
}

int32_t EstimateTextWidth(std::u16string_view text, int32_t fontSize, double factor)
{
    // For example fontSize 12, 4 ANSI bytes and s = 1.0 × 0.6 give 12×4×0.6 + 0.6×3.5×4 = 28.8 +
    // 8.4 = 37.2, truncated to 37.
    const double s = DpiScale() * factor;
    // n counts bytes, so a character that takes two bytes in the ANSI code page counts twice.
    const double n = static_cast<double>(TextToAnsiBytes(text).GetSize());
    return TruncateToInt32(static_cast<double>(fontSize) * n * s + s * 3.5 * n);
}

int32_t MeasureTextWidthOrEstimate(const CTesWinControl& component, std::u16string_view text, int32_t fontSize)
{
    // The limit counts UTF-16 units: 5001 units are estimated, 5000 are measured.
    if (text.size() > kLongestMeasuredText)
        return EstimateTextWidth(text, fontSize, 0.6);
    return MeasureOnWindow(component, text).cx;
}

void ClearTextMeasureCacheForTesting()
{
    MeasureCache& cache = Cache();
    // All three are cleared together, so no font text keeps a slot whose maps are gone.
    cache.fontSlots.Clear();
    cache.widths.Clear();
    cache.heights.Clear();
}

}  // namespace rg_Korvel_MingLingJi
