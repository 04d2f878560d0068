// Splitting a text into a text array, at a delimiter text or at a set of characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text_array.h"

// Both clear the array first and take the pieces left to right: the text before the next
// delimiter, then the search goes on behind it; the rest after the last delimiter is the last
// piece (empty when the text ends with a delimiter). `trim` removes code units up to U+0020 at
// both ends of each piece; `dropEmpty` skips pieces that are empty after trimming (with or
// without `trim`). An empty text gives no piece; an empty delimiter gives the whole text as the
// only piece. Return the number of pieces.

// Cuts at every occurrence of the delimiter text.
int64_t SplitTextByText(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& pieces,
                        std::u16string_view delimiter, bool trim = false, bool dropEmpty = false);

// Cuts at every code unit that occurs in the delimiter set.
int64_t SplitTextByChars(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& pieces,
                         std::u16string_view delimiters, bool trim = false, bool dropEmpty = false);
