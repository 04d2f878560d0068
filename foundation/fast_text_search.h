// The fast text search rg_KorvelKuaiSuXinZhaoWenBenLei: a text indexed once by code unit, then
// searched for many keywords with a few binary searches each.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/object.h"

namespace rg_Korvel_MingLingJi {

// For every code unit value, the ascending positions where it occurs in the indexed text. The
// text itself is not kept. With ignore case, A-Z are indexed and searched as a-z.
class rg_KorvelKuaiSuXinZhaoWenBenLei : public CTesObject {
    TES_CLASS(rg_KorvelKuaiSuXinZhaoWenBenLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelKuaiSuXinZhaoWenBenLei")

    static constexpr size_t kUnits = 65536;
    // Positions are kept as 32-bit values: longer texts are not indexed.
    static constexpr size_t kMaxLength = 0xFFFFFFFFu;

    rg_KorvelKuaiSuXinZhaoWenBenLei();

    int64_t TextLength = 0;
    int32_t IgnoreCase = 0;

    // Indexes the text, replacing any earlier index. Returns 1; 0 for a text longer than
    // kMaxLength, which leaves nothing indexed.
    int IndexText(std::u16string_view text, int ignoreCase);

    // The first occurrence of the keyword that begins at or after start (a negative start
    // counts as 0), -1 when there is none or the keyword is empty. Occurrences may overlap.
    int64_t Find(std::u16string_view keyword, int64_t start) const;

    // Equal length, flag, table and lists.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the length (4 bytes, unsigned, as every indexed length fits kMaxLength), the
    // flag (4), the table (65536 × 4), the number of lists (4), then each list as a byte count
    // (4) and its positions (4 bytes each).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    void Clear();

    // table[u] = 0 when the unit does not occur, else the number of its list.
    std::vector<int32_t> m_Table;
    // List 0 is an empty placeholder.
    std::vector<std::vector<uint32_t>> m_Lists;
};

}  // namespace rg_Korvel_MingLingJi
