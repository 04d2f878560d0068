// Searching one text for several keywords: replacing each keyword's hits, or telling whether any
// keyword occurs.
#pragma once

#include <string_view>

#include "base/text_array.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Hit limits of FindAndReplaceKeywords: a positive n keeps at most n hits per keyword; this one
// keeps only the first hit of the first keyword (in list order) that occurs and ends the search;
// every other value keeps every hit.
inline constexpr int kFirstKeywordOnly = -2;

// Finds every keyword in the text (ASCII letters without case when `ignoreCase` is set) and
// rebuilds the text with each hit replaced by its keyword's replacement. All hits are found in
// the unchanged text; overlapping hits are reduced to non-overlapping ones (of hits at one
// position the longest; a later hit that starts inside a kept one replaces it only when it
// ends beyond it and is longer).
//
// Keywords come from `keywords` when given, else from the list cut at every `separator` (empty
// pieces kept; an empty keyword matches nothing). Replacements come from `replacements` when
// given, else from the replacement list cut the same way and cut back or filled up with empty
// texts to the number of keywords; a missing replacement deletes its keyword's hits. With
// `title`, every "[标题]" in a replacement becomes the title. A keyword equal to one piece of
// the "|"-separated `exclusions` is skipped. The result goes to `result` when given (the text
// stays as it is), else into the text. Null arguments and empty objects stand for none.
void FindAndReplaceKeywords(CWString& text, std::u16string_view keywordList, std::u16string_view replacementList,
                            int ignoreCase, int limit, std::u16string_view separator, CWString* result = nullptr,
                            const rg_tessur_base::rg_WenBenShuZuLei* keywords = nullptr,
                            const rg_tessur_base::rg_WenBenShuZuLei* replacements = nullptr,
                            const CWString* title = nullptr, std::u16string_view exclusions = {});

// The text with every hit of every keyword replaced, ASCII letters compared without case; the
// text itself is not changed.
CWString ReplaceKeywords(std::u16string_view text, std::u16string_view keywordList,
                         std::u16string_view replacementList, std::u16string_view separator);

// 1 when the text contains one of the keywords (ASCII letters compared without case), else 0.
// The keywords are the list cut at every character of `delimiters`, trimmed, empty pieces
// dropped; with `suffixes` ("|"-separated) every keyword k stands for k + each suffix. Every
// mode searches the same way. `matched` (optional) receives the keyword that was found.
int MatchKeywordList(std::u16string_view text, std::u16string_view keywordList, int mode = 0,
                     std::u16string_view suffixes = {}, std::u16string_view delimiters = u"|",
                     CWString* matched = nullptr);

}  // namespace rg_Korvel_MingLingJi
