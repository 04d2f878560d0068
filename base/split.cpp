/*
 * Splits text into a text array, either at each occurrence of a delimiter text or at any single
 * character of a delimiter set. Both use one loop that asks a lambda for the next delimiter's
 * position and length.
 */
#include "base/split.h"

#include "base/wstring.h"

namespace {

void AddPiece(rg_tessur_base::rg_WenBenShuZuLei& pieces, std::u16string_view piece, bool trim,
              bool dropEmpty)
{
    // Emptiness is judged on the trimmed view even when trim is off, so dropEmpty also drops
    // pieces that trim to nothing.
    std::u16string_view trimmed = TrimmedView(piece);
    if (dropEmpty && trimmed.empty())
        return;
    pieces.Append(trim ? trimmed : piece);
}

// Splits at the positions that `next` finds: next(from) gives the start and length of the next
// delimiter at or after `from`, or a start of npos.
template <class NextDelimiter>
int64_t Split(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& pieces, bool trim,
              bool dropEmpty, NextDelimiter next)
{
    // Earlier contents are discarded even when the text is empty.
    pieces.Clear();
    // Empty text gives no pieces, not one empty piece.
    if (text.empty())
        return 0;
    size_t start = 0;
    for (;;) {
        auto [at, length] = next(start);
        if (at == std::u16string_view::npos) {
            AddPiece(pieces, text.substr(start), trim, dropEmpty);
            break;
        }
        // Example: "a,,b" split at "," gives "a", "", "b"; with dropEmpty the empty piece is
        // skipped and 2 is returned. A trailing delimiter leaves a final empty piece.
        AddPiece(pieces, text.substr(start, at - start), trim, dropEmpty);
        start = at + length;
    }
    return pieces.GetCount();
}

}  // namespace

int64_t SplitTextByText(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& pieces,
                        std::u16string_view delimiter, bool trim, bool dropEmpty)
{
    return Split(text, pieces, trim, dropEmpty, [&](size_t from) {
        // An empty delimiter never matches, so the whole text comes back as one piece.
        size_t at = delimiter.empty() ? std::u16string_view::npos : text.find(delimiter, from);
        return std::pair{at, delimiter.size()};
    });
}

int64_t SplitTextByChars(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& pieces,
                         std::u16string_view delimiters, bool trim, bool dropEmpty)
{
    return Split(text, pieces, trim, dropEmpty, [&](size_t from) {
        size_t at = delimiters.empty() ? std::u16string_view::npos
                                       : text.find_first_of(delimiters, from);
        // Each match is one character, so adjacent delimiter characters produce empty pieces
        // between them.
        return std::pair{at, size_t{1}};
    });
}
