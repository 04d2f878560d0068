/*
 * Indexes a text by code unit and finds keywords through that index. IndexText fills a table from
 * each unit value to a list of its ascending positions. Find walks the keyword unit by unit,
 * binary-searching each unit's list for the position the current candidate needs, and moves to the
 * next candidate on a miss. Save and Load carry the table and lists, and Load rejects a stream
 * whose table would send Find outside the lists.
 */
#include "foundation/fast_text_search.h"

#include <algorithm>

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {
namespace {

char16_t Fold(char16_t unit, bool ignoreCase)
{
    // Only ASCII letters fold; other cased letters stay distinct.
    return ignoreCase && unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

}  // namespace

rg_KorvelKuaiSuXinZhaoWenBenLei::rg_KorvelKuaiSuXinZhaoWenBenLei() : m_Table(kUnits, 0) {}

void rg_KorvelKuaiSuXinZhaoWenBenLei::Clear()
{
    TextLength = 0;
    IgnoreCase = 0;
    std::fill(m_Table.begin(), m_Table.end(), 0);
    m_Lists.clear();
}

int rg_KorvelKuaiSuXinZhaoWenBenLei::IndexText(std::u16string_view text, int ignoreCase)
{
    Clear();
    // Clear has already run, so a refused text leaves an empty index rather than the old one.
    if (text.size() > kMaxLength)
        return 0;
    const bool fold = ignoreCase != 0;
    IgnoreCase = ignoreCase;
    TextLength = static_cast<int64_t>(text.size());

    // Counting first lets every list take exactly the room it needs.
    std::vector<uint32_t> counts(kUnits, 0);
    size_t distinct = 0;
    for (char16_t unit : text) {
        if (counts[Fold(unit, fold)]++ == 0)
            ++distinct;
    }
    m_Lists.reserve(distinct + 1);
    // List 0 is pushed first so that a table slot of 0 can mean the unit is absent; real lists are
    // numbered from 1 in order of first occurrence.
    m_Lists.emplace_back();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = Fold(text[i], fold);
        int32_t& slot = m_Table[unit];
        if (slot == 0) {
            slot = static_cast<int32_t>(m_Lists.size());
            m_Lists.emplace_back().reserve(counts[unit]);
        }
        m_Lists[static_cast<size_t>(slot)].push_back(static_cast<uint32_t>(i));
    }
    return 1;
}

int64_t rg_KorvelKuaiSuXinZhaoWenBenLei::Find(std::u16string_view keyword, int64_t start) const
{
    if (keyword.empty())
        return -1;
    const bool fold = IgnoreCase != 0;
    int64_t candidate = -1;
    int64_t minimum = std::max<int64_t>(start, 0);
    size_t j = 0;
    // Example: text "aab", keyword "ab", start 0: the a at 0 becomes the candidate, but the first
    // b at or after 1 is at 2, so the search restarts from 1. The a at 1 and the b at 2 then
    // match, returning 1.
    while (j < keyword.size()) {
        const int32_t slot = m_Table[Fold(keyword[j], fold)];
        if (slot == 0)
            return -1;
        const std::vector<uint32_t>& positions = m_Lists[static_cast<size_t>(slot)];
        const int64_t target = j == 0 ? minimum : candidate + static_cast<int64_t>(j);
        // This test also makes sure that lower_bound below finds an element, so its result can be
        // dereferenced; it relies on every list a slot names being non-empty.
        if (static_cast<int64_t>(positions.back()) < target)
            return -1;
        const int64_t p = *std::lower_bound(positions.begin(), positions.end(), static_cast<uint64_t>(target),
                                            [](uint32_t a, uint64_t b) { return a < b; });
        if (j == 0) {
            candidate = p;
            j = 1;
        } else if (p == candidate + static_cast<int64_t>(j)) {
            ++j;
        } else {
            // The unit is not where the occurrence needs it: try the next start.
            minimum = candidate + 1;
            candidate = -1;
            j = 0;
        }
    }
    return candidate;
}

bool rg_KorvelKuaiSuXinZhaoWenBenLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    auto& o = static_cast<const rg_KorvelKuaiSuXinZhaoWenBenLei&>(other);
    return TextLength == o.TextLength && IgnoreCase == o.IgnoreCase && m_Table == o.m_Table && m_Lists == o.m_Lists;
}

bool rg_KorvelKuaiSuXinZhaoWenBenLei::Save(OutStream& stream) const
{
    // The length fits 32 bits because IndexText refuses longer texts.
    stream.WriteValue(static_cast<uint32_t>(TextLength));
    stream.WriteValue(IgnoreCase);
    stream.Write(m_Table.data(), static_cast<int64_t>(m_Table.size() * sizeof(int32_t)));
    stream.WriteValue(static_cast<int32_t>(m_Lists.size()));
    for (const std::vector<uint32_t>& list : m_Lists) {
        // A list's byte count is 32-bit: a unit that occurs over 512 Mi times cannot be kept.
        if (list.size() > INT32_MAX / sizeof(uint32_t)) {
            stream.Fail(kStreamWriteRefused);
            break;
        }
        stream.WriteValue(static_cast<int32_t>(list.size() * sizeof(uint32_t)));
        stream.Write(list.data(), static_cast<int64_t>(list.size() * sizeof(uint32_t)));
    }
    return stream.IsGood();
}

bool rg_KorvelKuaiSuXinZhaoWenBenLei::Load(InStream& stream)
{
    Clear();
    int32_t lists = 0;
    uint32_t length = 0;
    stream.ReadValue(length);
    TextLength = length;
    stream.ReadValue(IgnoreCase);
    stream.Read(m_Table.data(), static_cast<int64_t>(m_Table.size() * sizeof(int32_t)));
    stream.ReadCount(lists, 4);
    for (int32_t i = 0; i < lists && stream.IsGood(); ++i) {
        int32_t bytes = 0;
        if (!stream.ReadCount(bytes, 1))
            break;
        // A list cannot hold more positions than the text has units, and its bytes must be whole
        // 4-byte positions.
        if (bytes % 4 || bytes / 4 > TextLength) {
            stream.Fail(kStreamShortRead);
            break;
        }
        std::vector<uint32_t>& list = m_Lists.emplace_back(static_cast<size_t>(bytes / 4));
        stream.Read(list.data(), bytes);
    }
    // A table that names a list the stream did not hold would send Find out of bounds.
    const bool consistent = std::all_of(m_Table.begin(), m_Table.end(), [&](int32_t slot) {
        return slot >= 0 && static_cast<size_t>(slot) < m_Lists.size() &&
               (slot == 0 || !m_Lists[static_cast<size_t>(slot)].empty());
    });
    if (!stream.IsGood() || !consistent) {
        stream.Fail(kStreamShortRead);
        // On failure the index is emptied, so a half-read object never stays searchable.
        Clear();
        return false;
    }
    return true;
}

}  // namespace rg_Korvel_MingLingJi
