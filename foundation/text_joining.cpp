/*
 * Joins an array's texts into one, optionally with a separator picked at random for each item.
 * RandomIndex shares one mutex-guarded generator among all threads, so concurrent joins never
 * touch its state at once.
 */
#include "foundation/text_joining.h"

#include <mutex>
#include <random>

#include "base/text_array.h"
#include "foundation/path_parts.h"
#include "foundation/text_cutting.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {
namespace {

// A uniform index below n from one generator per process, seeded once from the tick count.
int64_t RandomIndex(int64_t n)
{
    static std::mutex lock;
    static std::mt19937_64 generator(plat::GetTickCount());
    std::lock_guard guard(lock);
    // n must be at least 1; JoinTexts calls this only when the separator list has elements.
    return std::uniform_int_distribution<int64_t>(0, n - 1)(generator);
}

}  // namespace

CWString JoinTexts(const rg_tessur_base::rg_WenBenShuZuLei& items, CWString& separator,
                   bool alwaysSeparate, bool namesOnly, bool trim,
                   const rg_tessur_base::rg_WenBenShuZuLei* separatorList,
                   std::u16string_view prefix, std::u16string_view suffix)
{
    CWString out;
    const bool pick = separatorList && separatorList->GetCount() > 0;
    for (int64_t i = 0; i < items.GetCount(); ++i) {
        if (pick)
            separator = separatorList->GetAt(RandomIndex(separatorList->GetCount()));
        CWString item = namesOnly ? CWString(GetFileNameWithoutExtension(items.GetView(i)))
                                  : items.GetAt(i);
        if (trim)
            TrimBlanks(item);
        // Example with empty prefix and suffix and "," as separator: items "a", "", "b" give "a,b"
        // normally and "a,,b" with alwaysSeparate.
        if (alwaysSeparate ? i > 0 : !out.IsEmpty() && !item.IsEmpty())
            out.Append(separator);
        out.Append(prefix);
        out.Append(item);
        out.Append(suffix);
    }
    return out;
}

CWString JoinTexts(const rg_tessur_base::rg_WenBenShuZuLei& items, std::u16string_view separator)
{
    CWString fixed(separator);
    return JoinTexts(items, fixed, false, false, false, nullptr, {}, {});
}

}  // namespace rg_Korvel_MingLingJi
