// rg_KorvelWangYeJieXiLei: finds HTML elements in a page text without building a tree, and
// reads or rewrites the attributes of one tag.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/object_array.h"
#include "base/wstring.h"
#include "foundation/regex.h"

namespace rg_Korvel_MingLingJi {

class rg_KorvelWeiZhiLei;

// Positions are byte offsets into the UTF-16LE image of the page (twice the code-unit index).
// Searches run on a copy with A-Z lowered, so names and attribute tests ignore ASCII case,
// while every text handed back is cut from the page in its own case.
//
// The search text (`query`) is either a condition list, "name,key=value,...", or a sample tag holding a
// "<" whose attributes are the conditions. A tag passes when any condition matches any of its
// attribute pairs (an empty key or value matches anything); without conditions every tag of
// the name passes. An empty name means any tag.
//
// Searches pump the calling thread's pending messages between steps, so handlers run in the
// middle of a search; they must not use the same parser object meanwhile.
class rg_KorvelWangYeJieXiLei : public CTesObject {
    TES_CLASS(rg_KorvelWangYeJieXiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelWangYeJieXiLei")

    rg_KorvelWangYeJieXiLei() = default;

    // --- element search -------------------------------------------------------------------
    // Index -1: lists every passing element in Elements (appended to the list when `append`
    // is set, else replacing it) and returns the decimal count now in the list; the page's
    // image stays for GetElement. Index n >= 0: the text of passing element n in document
    // order (empty when there is none), leaving the list and the kept image as they were.
    // An element runs from its "<" through the end tag that balances the same-name start and
    // end tags inside it; without one it is its start tag alone, and so is a tag ending "/>".
    CWString FindElements(std::u16string_view page, std::u16string_view query, int32_t index,
                          bool append = false);
    // A list search for each "|"-separated alternative, merged and ordered by start. Returns
    // the number of elements listed.
    int32_t FindElementsAny(std::u16string_view page, std::u16string_view query);
    // Removes from the page the text of every element the alternatives find, longest first,
    // except those whose start tag holds one of the "|"-separated keep keywords (ASCII case
    // ignored) and those overlapping an element already removed.
    void RemoveElements(CWString& page, std::u16string_view query, std::u16string_view keep);
    // The text of list entry `index`; empty when the index is outside the list.
    CWString GetElement(int64_t index) const;
    int64_t GetElementCount() const { return Elements.GetCount(); }

    // --- tag text (the tag tokenizer) -----------------------------------------------------
    // Without a new value: the trimmed value of the first attribute of that name (ASCII case
    // ignored), empty when there is none. With one: the tag with name="value" written in place
    // of the attribute, or inserted after the tag name when the attribute is absent.
    CWString GetAttributeValue(std::u16string_view tag, std::u16string_view name,
                               const CWString* newValue = nullptr) const;
    // Empties `pairs` and appends a rg_KorvelJianZhiLei for every attribute read from the tag
    // (names and values lowered, one pair per blank-separated word of the value). With a
    // non-empty `wanted` name it stops at the first attribute of that name, stores the code
    // unit range from the attribute's name through its value's last unit (a closing quote
    // included) in range.StartPosition / range.EndPosition and returns the value as written;
    // otherwise it returns the empty text. Line breaks count as blanks; nothing is unescaped.
    static CWString ParseTagAttributes(std::u16string_view tag, CTesObjectArray& pairs,
                                       std::u16string_view wanted, rg_KorvelWeiZhiLei* range);
    // Appends (name, word) for each blank-separated word of the value, both lowered and
    // trimmed; (name, empty) when the value has no word and the name is not blank.
    static void AddAttributePairs(std::u16string_view name, std::u16string_view value,
                                  CTesObjectArray& pairs);
    // The tag name: the text after the first "<" up to the first blank (else the first ">"),
    // after line breaks became blanks and every "/" was removed; it keeps its case.
    static void TakeTagName(CWString& text);
    static CWString GetTagName(std::u16string_view text);

    // --- object base ----------------------------------------------------------------------
    // Every field equal; the expression objects compare by their created flag, as the parser
    // never uses its own.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the fields in declaration order; the element list as a 32-bit count and
    // the records.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Start tags, then end tags, of the element's name counted while one element's end is
    // sought.
    int32_t NestCounts[2] = {0, 0};
    // rg_KorvelWeiZhiLei records of the last list search: StartPosition and EndPosition
    // (exclusive) as byte offsets, Reserved2 the same-name start tags counted inside. Grows
    // by 1024 entries at a time: a large page lists many thousands of elements.
    CTesObjectArray Elements{1024 * static_cast<int32_t>(sizeof(CTesObject*))};
    CTesMem LowerImage;  // only while a search runs
    CTesMem PageImage;
    CWString LastElementText;
    rg_KorvelZhengZeBiaoDaShiLei Regex;  // carried along, never used
    int32_t LowerImageSize = 0;
    CTesMem StartPattern;
    int32_t StartPatternSize = 0;
    CTesMem CloseAnglePattern;
    CTesMem NestPattern;
    int32_t NestPatternSize = 0;
    CTesMem EndPattern;
    int32_t EndPatternSize = 0;

private:
    // Byte offset of the first accepted start tag of the pattern after byte offset `after`
    // (-1: from the beginning) and before `limit` (-1: no limit); -1 when there is none. A
    // match followed by a digit or a lower-case letter is the front of a longer name and is
    // passed over.
    int64_t FindTagStart(const CTesMem& pattern, int64_t after, int64_t limit = -1) const;
    // Adds the start and end tags of the nested name found after `scan` and before `limit` to
    // NestCounts and moves `scan` to the last of them; true when the counts agree, that is,
    // the end tag at `limit` closes the element.
    bool IsNestingBalanced(int64_t& scan, int64_t limit);
    // Byte offset just past the element whose start tag runs from p for startLength bytes,
    // found by scanning end tag after end tag.
    int64_t FindElementEnd(int64_t p, int64_t startLength);
    // The same through a table of all start and end tags of the nested name.
    struct NestingTable;
    void BuildNestingTable(NestingTable& table) const;
    int64_t FindElementEnd(const NestingTable& table, int64_t p, int64_t startLength);
    // The text of list entry `index` inside PageImage, without a copy.
    std::u16string_view ElementView(int64_t index) const;
};

// Shell sorts of element lists: by start, ascending; by length, longest first (the ascending
// order reversed, ties included).
void SortElementsByStart(CTesObjectArray& list);
void SortElementsByLength(CTesObjectArray& list);

}  // namespace rg_Korvel_MingLingJi
