/*
 * Finds, cuts, trims and replaces UTF-16 texts and byte sets. GetTextBetween builds on the local
 * FindFrom, which searches exactly or with ASCII-only case folding. Positions are signed 64-bit so
 * that -1 and -2 can report "not found" and "walk ended".
 */
#include "foundation/text_cutting.h"

#include <algorithm>

#include "base/value_arrays.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Every control unit and the ASCII space count, plus U+3000; other Unicode spaces such as U+00A0
// do not.
bool IsBlank(char16_t unit) { return unit <= 32 || unit == u'\u3000'; }

char16_t FoldAscii(char16_t c)
{
    // Only A to Z are folded; non-ASCII letters must match exactly.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The first occurrence of `what` at or after `from` (negative = 0), ASCII case folded on
// request; -1 when there is none.
int64_t FindFrom(std::u16string_view text, std::u16string_view what, int64_t from, bool ignoreCase)
{
    from = std::max<int64_t>(from, 0);
    // A start equal to the size is allowed: an empty needle is then found at the end, anything
    // else is not.
    if (from > static_cast<int64_t>(text.size()))
        return -1;
    if (!ignoreCase) {
        const size_t at = text.find(what, static_cast<size_t>(from));
        return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
    }
    const auto same = [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); };
    const auto it = std::search(text.begin() + from, text.end(), what.begin(), what.end(), same);
    // An empty needle makes std::search return the search start, which is the end when from equals
    // the size; the empty check keeps that a hit at from rather than -1.
    return it == text.end() && !what.empty() ? -1 : static_cast<int64_t>(it - text.begin());
}

}  // namespace

int64_t FindArrowPosition(std::u16string_view text)
{
    const size_t at = text.find(u"->");
    return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
}

CTesMem SubBuffer(const CTesMem& bytes, int64_t start, int64_t length)
{
    // A start equal to the size gives an empty set even for a zero length.
    if (start < 0 || start >= bytes.GetSize() || length < 0)
        return CTesMem();
    return bytes.Mid(start, length);
}

void TrimBlanks(CWString& text)
{
    const std::u16string_view view = text.View();
    size_t begin = 0;
    size_t end = view.size();
    while (begin < end && IsBlank(view[begin]))
        ++begin;
    while (end > begin && IsBlank(view[end - 1]))
        --end;
    if (begin == 0 && end == view.size())
        return;
    text = CWString(view.substr(begin, end - begin));
}

void DropLeadingPair(CWString& text, std::u16string_view prefix)
{
    // Only a two-unit prefix can match a longer text; a prefix of another length matches only a
    // text equal to it, e.g. "-" matches the text "-" alone.
    if (!prefix.empty() && text.View().substr(0, 2) != prefix)
        return;
    text = text.GetLength() < 2 ? CWString() : CWString(text.View().substr(2));
}

CWString RecordSeparatorText()
{
    return CWString(std::u16string_view(u"\x1E", 1));
}

CWString GetTextBetween(std::u16string_view text, std::u16string_view startMarker,
                        std::u16string_view endMarker, int64_t& position, bool ignoreCase,
                        rg_tessur_base::rg_ChangZhengShuShuZuLei* foundPositions)
{
    int64_t start = 0;
    if (!startMarker.empty()) {
        start = FindFrom(text, startMarker, position, ignoreCase);
        if (start < 0) {
            position = -2;
            return CWString();
        }
    }
    // With an empty start marker, start and inner are 0 whatever position holds, so the search
    // begins at the text start.
    const int64_t inner = start + static_cast<int64_t>(startMarker.size());
    int64_t end = static_cast<int64_t>(text.size());
    if (!endMarker.empty()) {
        end = FindFrom(text, endMarker, inner, ignoreCase);
        if (end < 0) {
            position = -2;
            return CWString();
        }
    }
    if (foundPositions)
        foundPositions->Append(start);
    // Example: text "a[b]c", markers "[" and "]", position 0: start 1, inner 2, end 3, result "b",
    // position becomes 4.
    position = end + static_cast<int64_t>(endMarker.size());
    return CWString(text.substr(static_cast<size_t>(inner), static_cast<size_t>(end - inner)));
}

CWString GetTextBetween(std::u16string_view text, std::u16string_view startMarker,
                        std::u16string_view endMarker, bool ignoreCase)
{
    int64_t position = 0;
    return GetTextBetween(text, startMarker, endMarker, position, ignoreCase);
}

CWString ReplaceText(const CWString& text, std::u16string_view find,
                     std::u16string_view replacement, int64_t start, int64_t count)
{
    CWString copy(text);
    start = std::max<int64_t>(start, 0);
    // These cases return the copy untouched before Replace is called, so Replace never sees an
    // empty needle or a zero count.
    if (find.empty() || text.GetLength() < static_cast<int64_t>(find.size()) ||
        start >= text.GetLength() || count == 0)
        return copy;
    copy.Replace(find, replacement, start, count);
    return copy;
}

}  // namespace rg_Korvel_MingLingJi
