// Searching, cutting, trimming and replacing texts and byte sets.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_tessur_base {
class rg_ChangZhengShuShuZuLei;
}

namespace rg_Korvel_MingLingJi {

// Index of the "-" of the first "->"; -1 when there is none.
int64_t FindArrowPosition(std::u16string_view text);

// A copy of the bytes [start, start + length), cut at the end of the byte set; empty when start
// is negative or not below the size, or length is negative.
CTesMem SubBuffer(const CTesMem& bytes, int64_t start, int64_t length);

// Removes code units 0 to 32 and U+3000 (ideographic space) at both ends; other spaces stay.
void TrimBlanks(CWString& text);

// Removes the first two code units when the prefix is empty or the first two units (the whole
// text when shorter) equal it; a text shorter than two units then becomes empty. Otherwise
// nothing changes.
void DropLeadingPair(CWString& text, std::u16string_view prefix);

// The one-unit text U+001E.
CWString RecordSeparatorText();

// The text between the first start marker at or after `position` and the first end marker
// behind it (empty start marker: from the beginning; empty end marker: up to the end).
// On success `position` moves just past the end marker and `foundPositions`, when given, gets
// the start marker's index appended. On failure the result is empty and `position` becomes -2,
// which ends a walk that calls this repeatedly with the same position (a negative position
// would otherwise search from the beginning again).
CWString GetTextBetween(std::u16string_view text, std::u16string_view startMarker,
                        std::u16string_view endMarker, int64_t& position, bool ignoreCase = false,
                        rg_tessur_base::rg_ChangZhengShuShuZuLei* foundPositions = nullptr);
// The same, searching from the beginning.
CWString GetTextBetween(std::u16string_view text, std::u16string_view startMarker,
                        std::u16string_view endMarker, bool ignoreCase = false);

// A copy of the text in which occurrences of `find` at or after `start` (negative = 0) are
// replaced, case-sensitively, without overlap: at most `count` of them, all for a negative
// count. The copy is unchanged when `find` is empty, longer than the text, `start` is not below
// the length, or `count` is 0.
CWString ReplaceText(const CWString& text, std::u16string_view find,
                     std::u16string_view replacement, int64_t start = 0, int64_t count = -1);

}  // namespace rg_Korvel_MingLingJi
