/*
 * Replaces every occurrence of a list of keywords in a text in one pass. CollectHits finds each
 * keyword's occurrences, through an index when the text can be indexed and by a plain scan
 * otherwise. NormalizeHits sorts the hits and removes overlaps, and BuildReplacedText sizes the
 * result exactly before copying the unchanged stretches and the replacements into it. Keywords and
 * replacements pair up by index, taken from arrays when given or from lists split at a separator.
 * MatchKeywordList is a separate check that reports the first keyword, optionally with suffixes
 * appended, found anywhere in the text.
 */
#include "foundation/keyword_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/message_pump.h"
#include "base/split.h"
#include "foundation/charset.h"
#include "foundation/fast_text_search.h"

namespace rg_Korvel_MingLingJi {
namespace {

using rg_tessur_base::rg_WenBenShuZuLei;

// One occurrence: its start and length in code units of the text, and the keyword's index, which
// also picks its replacement.
struct Hit {
    int64_t start;
    int64_t length;
    int32_t keyword;
    int64_t End() const { return start + length; }
};

// An absent or empty object counts as not given, so callers fall back to the list form or to the
// text itself.
bool Given(const CTesObject* object) { return object && !object->IsEmptyObject(); }

// Folds only ASCII A to Z; every other letter keeps its case.
char16_t Fold(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

// The first occurrence of `what` at or after `from`, ASCII letters without case when asked;
// -1 when there is none.
int64_t FindPlain(std::u16string_view text, std::u16string_view what, int64_t from, bool ignoreCase)
{
    // An empty keyword finds nothing, which keeps the caller's loop from matching at every
    // position.
    if (what.empty() || from < 0 || what.size() > text.size())
        return -1;
    const size_t last = text.size() - what.size();
    // Candidate starts stop where the whole keyword still fits. Example: a text of 5 units and a
    // keyword of 2 give starts 0 through 3.
    for (size_t i = static_cast<size_t>(from); i <= last; ++i) {
        size_t k = 0;
        if (ignoreCase) {
            while (k < what.size() && Fold(text[i + k]) == Fold(what[k]))
                ++k;
        } else {
            while (k < what.size() && text[i + k] == what[k])
                ++k;
        }
        if (k == what.size())
            return static_cast<int64_t>(i);
    }
    return -1;
}

bool IsExcluded(std::u16string_view keyword, std::u16string_view exclusions)
{
    return !exclusions.empty() && IsInDelimitedList(keyword, exclusions, u"|");
}

std::vector<Hit> CollectHits(std::u16string_view text, const rg_WenBenShuZuLei& keywords, bool ignoreCase,
                             int limit, std::u16string_view exclusions)
{
    // The index pays off for many keywords in one large text; a text too long for it is searched
    // directly, with the same results.
    rg_KorvelKuaiSuXinZhaoWenBenLei index;
    const bool indexed = index.IndexText(text, ignoreCase ? 1 : 0) != 0;
    auto find = [&](std::u16string_view keyword, int64_t from) {
        return indexed ? index.Find(keyword, from) : FindPlain(text, keyword, from, ignoreCase);
    };
    std::vector<Hit> hits;
    hits.reserve(500);
    for (int64_t k = 0; k < keywords.GetCount(); ++k) {
        // A long search keeps the window responsive.
        ProcessPendingMessagesHoldingInput();
        const std::u16string_view keyword = keywords.GetView(k);
        if (keyword.empty() || IsExcluded(keyword, exclusions))
            continue;
        int64_t found = 0;
        // Restarting at p + 1 lets occurrences overlap: "aa" in "aaa" hits at 0 and 1, and
        // NormalizeHits later keeps only one of them.
        for (int64_t p = find(keyword, 0); p >= 0; p = find(keyword, p + 1)) {
            hits.push_back({p, static_cast<int64_t>(keyword.size()), static_cast<int32_t>(k)});
            ++found;
            // kFirstKeywordOnly ends the whole search at the first hit of any keyword; a positive
            // limit caps the hits of each keyword.
            if (limit == kFirstKeywordOnly)
                return hits;
            if (limit > 0 && found >= limit)
                break;
        }
    }
    return hits;
}

// Sorted by start; of hits at one start the longest (equal lengths: the later); a hit that
// starts inside the last kept one replaces it when it ends beyond it and is longer, and is
// dropped otherwise. The hits left do not overlap.
void NormalizeHits(std::vector<Hit>& hits)
{
    // stable_sort keeps hits at one start in keyword order, so when two hits have equal lengths
    // the later keyword wins.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.start < b.start; });
    std::vector<Hit> kept;
    kept.reserve(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        Hit hit = hits[i];
        while (i + 1 < hits.size() && hits[i + 1].start == hit.start) {
            ++i;
            if (hits[i].length >= hit.length)
                hit = hits[i];
        }
        // Example: "ab" at 0 and "bcd" at 1; the second starts inside the first, ends at 4, past
        // 2, and is longer, so it replaces the first, and "a" is copied as plain text.
        if (kept.empty() || hit.start >= kept.back().End())
            kept.push_back(hit);
        else if (hit.End() > kept.back().End() && hit.length > kept.back().length)
            kept.back() = hit;
    }
    hits = std::move(kept);
}

CWString BuildReplacedText(std::u16string_view text, std::vector<Hit>& hits, const rg_WenBenShuZuLei& replacements,
                           const CWString* title)
{
    NormalizeHits(hits);
    // The replacement of each keyword, with the title put in where asked.
    std::vector<CWString> withTitle(static_cast<size_t>(replacements.GetCount()));
    for (int64_t i = 0; i < replacements.GetCount(); ++i) {
        withTitle[static_cast<size_t>(i)] = CWString(replacements.GetView(i));
        if (title)
            withTitle[static_cast<size_t>(i)].Replace(u"[标题]", title->View());
    }
    auto replacementOf = [&](const Hit& hit) -> std::u16string_view {
        // A keyword index beyond the replacements, possible when arrays are given, replaces its
        // hits with nothing.
        return static_cast<size_t>(hit.keyword) < withTitle.size() ? withTitle[static_cast<size_t>(hit.keyword)].View()
                                                                    : std::u16string_view();
    };
    // The result's exact length first, so that it is written in one buffer.
    int64_t length = static_cast<int64_t>(text.size());
    for (const Hit& hit : hits)
        length += static_cast<int64_t>(replacementOf(hit).size()) - hit.length;
    CWString out;
    // put writes every unit of the buffer only because the hits arrive sorted and without overlaps
    // from NormalizeHits.
    char16_t* p = out.SetLength(length);
    auto put = [&](std::u16string_view piece) {
        if (!piece.empty())
            std::memcpy(p, piece.data(), piece.size() * sizeof(char16_t));
        p += piece.size();
    };
    int64_t last = 0;
    for (const Hit& hit : hits) {
        put(text.substr(static_cast<size_t>(last), static_cast<size_t>(hit.start - last)));
        put(replacementOf(hit));
        last = hit.End();
    }
    put(text.substr(static_cast<size_t>(last)));
    return out;
}

CWString FindAndReplace(std::u16string_view text, std::u16string_view keywordList, std::u16string_view replacementList,
                        int ignoreCase, int limit, std::u16string_view separator,
                        const rg_WenBenShuZuLei* keywordArray, const rg_WenBenShuZuLei* replacementArray,
                        const CWString* title, std::u16string_view exclusions)
{
    rg_WenBenShuZuLei keywords;
    if (Given(keywordArray))
        keywords = *keywordArray;
    else
        SplitTextByText(keywordList, keywords, separator);
    rg_WenBenShuZuLei replacements;
    if (Given(replacementArray)) {
        replacements = *replacementArray;
    } else {
        SplitTextByText(replacementList, replacements, separator);
        // Extra replacements are cut off and missing ones are padded with empty text, so a keyword
        // without a replacement is deleted from the text.
        if (replacements.GetCount() > keywords.GetCount())
            replacements.RemoveRange(keywords.GetCount(), replacements.GetCount() - keywords.GetCount());
        while (replacements.GetCount() < keywords.GetCount())
            replacements.Append(std::u16string_view());
    }
    std::vector<Hit> hits = CollectHits(text, keywords, ignoreCase != 0, limit, exclusions);
    return BuildReplacedText(text, hits, replacements, Given(title) ? title : nullptr);
}

}  // namespace

void FindAndReplaceKeywords(CWString& text, std::u16string_view keywordList, std::u16string_view replacementList,
                            int ignoreCase, int limit, std::u16string_view separator, CWString* result,
                            const rg_WenBenShuZuLei* keywords, const rg_WenBenShuZuLei* replacements,
                            const CWString* title, std::u16string_view exclusions)
{
    CWString out = FindAndReplace(text.View(), keywordList, replacementList, ignoreCase, limit, separator, keywords,
                                  replacements, title, exclusions);
    // When a result is given, the text stays unchanged; otherwise the text is replaced in place.
    if (Given(result))
        *result = std::move(out);
    else
        text = std::move(out);
}

CWString ReplaceKeywords(std::u16string_view text, std::u16string_view keywordList,
                         std::u16string_view replacementList, std::u16string_view separator)
{
    // Ignores ASCII case and passes -1 as the limit, with no arrays, title or exclusions.
    return FindAndReplace(text, keywordList, replacementList, 1, -1, separator, nullptr, nullptr, nullptr, {});
}

int MatchKeywordList(std::u16string_view text, std::u16string_view keywordList, int /*mode*/,
                     std::u16string_view suffixes, std::u16string_view delimiters, CWString* matched)
{
    rg_WenBenShuZuLei keywords;
    SplitTextByChars(keywordList, keywords, delimiters, true, true);
    // With suffixes, each keyword is replaced by every keyword+suffix pair, grouped by keyword.
    // Example: "ab", "cd" with "1|2" give "ab1", "ab2", "cd1", "cd2", and the bare keywords are no
    // longer tried.
    if (!suffixes.empty()) {
        rg_WenBenShuZuLei ends;
        SplitTextByText(suffixes, ends, u"|");
        rg_WenBenShuZuLei joined;
        for (int64_t k = 0; k < keywords.GetCount(); ++k) {
            for (int64_t s = 0; s < ends.GetCount(); ++s) {
                CWString keyword(keywords.GetView(k));
                keyword.Append(ends.GetView(s));
                joined.Append(keyword.View());
            }
        }
        keywords = std::move(joined);
    }
    for (int64_t k = 0; k < keywords.GetCount(); ++k) {
        const std::u16string_view keyword = keywords.GetView(k);
        // The first keyword in list order that occurs anywhere, ignoring ASCII case, wins, not the
        // keyword that occurs earliest in the text.
        if (!keyword.empty() && FindPlain(text, keyword, 0, true) >= 0) {
            if (matched)
                *matched = CWString(keyword);
            return 1;
        }
    }
    return 0;
}

}  // namespace rg_Korvel_MingLingJi
