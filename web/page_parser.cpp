#include "web/page_parser.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/message_pump.h"
#include "base/split.h"
#include "base/stream.h"
#include "drawing/layout_position.h"
#include "foundation/keyword_search.h"
#include "foundation/shell_sort.h"
#include "foundation/text_cutting.h"
#include "web/key_value_pair.h"
#include "base/owned_array_stream.h"

namespace rg_Korvel_MingLingJi {
namespace {

// The code units of an image (the images always hold whole units).
std::u16string_view Units(const CTesMem& image)
{
    return {reinterpret_cast<const char16_t*>(image.GetData()), static_cast<size_t>(image.GetSize() / 2)};
}

CTesMem ImageOf(std::u16string_view text)
{
    return CTesMem(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

CTesMem LowerImageOf(std::u16string_view text)
{
    CTesMem image = ImageOf(text);
    auto* units = reinterpret_cast<char16_t*>(image.GetData());
    for (size_t i = 0; i < text.size(); ++i) {
        if (units[i] >= u'A' && units[i] <= u'Z')
            units[i] = static_cast<char16_t>(units[i] + 32);
    }
    return image;
}

std::u16string_view LowerAscii(std::u16string_view text, std::u16string& buffer)
{
    buffer.assign(text);
    for (char16_t& unit : buffer) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit + 32);
    }
    return buffer;
}

int32_t SizeOf(const CTesMem& bytes) { return static_cast<int32_t>(bytes.GetSize()); }

// Byte offset of the first occurrence of the pattern after byte offset `after` (-1: from the
// start) that begins before `limit` (-1: anywhere); -1 when there is none. Only whole code
// units are compared, so matches begin at even offsets. The scan itself stops at the limit.
int64_t FindAfter(std::u16string_view image, std::u16string_view pattern, int64_t after, int64_t limit)
{
    const size_t from = after < 0 ? 0 : static_cast<size_t>(after / 2 + 1);
    if (limit >= 0) {
        const size_t lastStart = static_cast<size_t>((limit + 1) / 2);  // first unit not allowed
        if (lastStart == 0 || from >= lastStart)
            return -1;
        image = image.substr(0, std::min(image.size(), lastStart - 1 + pattern.size()));
    }
    if (pattern.empty() || from > image.size())
        return -1;
    const size_t at = image.find(pattern, from);
    return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at) * 2;
}

// The tag name and the conditions of a search text.
struct ElementQuery {
    std::u16string name;
    CTesObjectArray conditions;
};

ElementQuery ReadElementQuery(std::u16string_view query)
{
    ElementQuery result;
    if (query.find(u'<') != std::u16string_view::npos) {
        rg_KorvelWangYeJieXiLei::ParseTagAttributes(query, result.conditions, {}, nullptr);
        std::u16string lowered;
        result.name = LowerAscii(rg_KorvelWangYeJieXiLei::GetTagName(query).View(), lowered);
        return result;
    }
    std::u16string lowered;
    rg_tessur_base::rg_WenBenShuZuLei pieces;
    SplitTextByText(LowerAscii(query, lowered), pieces, u",", true, false);
    if (pieces.GetCount() > 0)
        result.name = pieces.GetView(0);
    rg_tessur_base::rg_WenBenShuZuLei keyAndValue;
    for (int64_t i = 1; i < pieces.GetCount(); ++i) {
        if (SplitTextByText(pieces.GetView(i), keyAndValue, u"=", true, false) == 0)
            continue;
        const std::u16string_view value = keyAndValue.GetCount() >= 2 ? keyAndValue.GetView(1) : u"";
        rg_KorvelWangYeJieXiLei::AddAttributePairs(keyAndValue.GetView(0), value, result.conditions);
    }
    return result;
}

bool ConditionMatches(const rg_KorvelJianZhiLei& condition, const rg_KorvelJianZhiLei& pair)
{
    return (condition.Key.IsEmpty() || condition.Key == pair.Key) &&
           (condition.Value.IsEmpty() || condition.Value == pair.Value);
}

// Conditions are alternatives: one condition matching one attribute is enough.
bool PassesConditions(const CTesObjectArray& conditions, const CTesObjectArray& pairs)
{
    for (int64_t c = 0; c < conditions.GetCount(); ++c) {
        const auto& condition = *conditions.GetAs<rg_KorvelJianZhiLei>(c);
        for (int64_t p = 0; p < pairs.GetCount(); ++p) {
            if (ConditionMatches(condition, *pairs.GetAs<rg_KorvelJianZhiLei>(p)))
                return true;
        }
    }
    return false;
}

const rg_KorvelWeiZhiLei& RecordAt(const CTesObjectArray& list, int64_t i)
{
    return *list.GetAs<rg_KorvelWeiZhiLei>(i);
}

// Rebuilds the list in the given order of its indexes.
void Reorder(CTesObjectArray& list, const std::vector<int64_t>& order)
{
    std::vector<TesPtr<CTesObject>> items(order.size());
    for (int64_t i = static_cast<int64_t>(order.size()) - 1; i >= 0; --i)
        items[size_t(i)] = list.Detach(i);
    for (int64_t index : order)
        list.Append(std::move(items[size_t(index)]));
}

bool EqualPatterns(const CTesMem& a, const CTesMem& b) { return a.Equals(b); }

// Elements of one name that a list of every tag scans for before it builds the name's table.
constexpr int32_t kScansBeforeTable = 8;

// How many of the sorted positions lie before / at or before a position.
int64_t CountBefore(const std::vector<int64_t>& positions, int64_t at)
{
    return std::lower_bound(positions.begin(), positions.end(), at) - positions.begin();
}
int64_t CountUpTo(const std::vector<int64_t>& positions, int64_t at)
{
    return std::upper_bound(positions.begin(), positions.end(), at) - positions.begin();
}

// Disjoint ranges of code units, start -> end (exclusive).
using UnitRanges = std::map<size_t, size_t>;

void AddUnlessOverlapping(UnitRanges& ranges, size_t start, size_t end)
{
    // Only the last range starting before `end` can reach past `start`: the ones before it end
    // before it starts.
    const auto after = ranges.lower_bound(end);
    if (after != ranges.begin() && std::prev(after)->second > start)
        return;
    ranges.emplace(start, end);
}

CWString WithoutRanges(std::u16string_view text, const UnitRanges& ranges)
{
    std::u16string kept;
    kept.reserve(text.size());
    size_t from = 0;
    for (const auto& [start, end] : ranges) {
        kept.append(text.substr(from, start - from));
        from = end;
    }
    kept.append(text.substr(std::min(from, text.size())));
    return CWString(kept);
}

}  // namespace

// Every start and end tag of one element name in the page, for a list search that needs the
// ends of many elements of that name. The end tag that closes an element at p is the first
// end tag e after p with as many start tags as end tags strictly between p and e, that is,
// whose balance (start tags minus end tags before it) equals the balance just after p. Found
// by a lookup per element, the list search stays near linear even on deeply nested pages,
// and gives the same ends and counts as the step-by-step scan of single searches.
struct rg_KorvelWangYeJieXiLei::NestingTable {
    std::vector<int64_t> starts;
    std::vector<int64_t> ends;
    std::unordered_map<int64_t, std::vector<int64_t>> endsByBalance;
};

// --- element search -------------------------------------------------------------------------

int64_t rg_KorvelWangYeJieXiLei::FindTagStart(const CTesMem& pattern, int64_t after, int64_t limit) const
{
    const std::u16string_view image = Units(LowerImage);
    const std::u16string_view wanted = Units(pattern);
    for (;;) {
        ProcessPendingMessagesHoldingInput();
        const int64_t q = FindAfter(image, wanted, after, limit);
        if (q < 0)
            return -1;
        const size_t next = static_cast<size_t>(q / 2) + wanted.size();
        if (wanted == u"<" || next >= image.size())
            return q;
        const char16_t unit = image[next];
        const bool continuesName = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z');
        if (!continuesName)
            return q;
        after = q;
    }
}

bool rg_KorvelWangYeJieXiLei::IsNestingBalanced(int64_t& scan, int64_t limit)
{
    // Both passes stop at the limit: a hit at or beyond it belongs to a later call.
    int64_t lastStart = 0;
    for (int64_t at = FindTagStart(NestPattern, scan, limit); at >= 0;
         at = FindTagStart(NestPattern, at, limit)) {
        ++NestCounts[0];
        lastStart = at;
    }
    const std::u16string_view image = Units(LowerImage);
    const std::u16string_view endTag = Units(EndPattern);
    int64_t lastEnd = 0;
    for (int64_t at = scan;;) {
        ProcessPendingMessagesHoldingInput();
        at = FindAfter(image, endTag, at, limit);
        if (at < 0)
            break;
        ++NestCounts[1];
        lastEnd = at;
    }
    scan = std::max(lastStart, lastEnd);
    return NestCounts[0] == NestCounts[1];
}

int64_t rg_KorvelWangYeJieXiLei::FindElementEnd(int64_t p, int64_t startLength)
{
    NestCounts[0] = NestCounts[1] = 0;
    const std::u16string_view image = Units(LowerImage);
    const std::u16string_view endTag = Units(EndPattern);
    int64_t scan = p;
    for (int64_t c = p;;) {
        ProcessPendingMessagesHoldingInput();
        c = FindAfter(image, endTag, c, -1);
        if (c < 0)
            return p + startLength;
        if (IsNestingBalanced(scan, c))
            return c + EndPatternSize;
    }
}

void rg_KorvelWangYeJieXiLei::BuildNestingTable(NestingTable& table) const
{
    for (int64_t at = FindTagStart(NestPattern, -1); at >= 0; at = FindTagStart(NestPattern, at))
        table.starts.push_back(at);
    const std::u16string_view image = Units(LowerImage);
    const std::u16string_view endTag = Units(EndPattern);
    for (int64_t at = FindAfter(image, endTag, -1, -1); at >= 0; at = FindAfter(image, endTag, at, -1)) {
        ProcessPendingMessagesHoldingInput();
        table.ends.push_back(at);
    }
    for (size_t k = 0; k < table.ends.size(); ++k) {
        const int64_t balance = CountBefore(table.starts, table.ends[k]) - static_cast<int64_t>(k);
        table.endsByBalance[balance].push_back(table.ends[k]);
    }
}

int64_t rg_KorvelWangYeJieXiLei::FindElementEnd(const NestingTable& table, int64_t p, int64_t startLength)
{
    const int64_t startsUpToP = CountUpTo(table.starts, p);
    const int64_t endsUpToP = CountUpTo(table.ends, p);
    if (const auto same = table.endsByBalance.find(startsUpToP - endsUpToP); same != table.endsByBalance.end()) {
        const std::vector<int64_t>& candidates = same->second;
        const auto e = std::upper_bound(candidates.begin(), candidates.end(), p);
        if (e != candidates.end()) {
            NestCounts[0] = NestCounts[1] = static_cast<int32_t>(CountBefore(table.starts, *e) - startsUpToP);
            return *e + EndPatternSize;
        }
    }
    // Never balanced: the counts as they stand after the last end tag was tried.
    NestCounts[0] = NestCounts[1] = 0;
    if (!table.ends.empty() && table.ends.back() > p) {
        NestCounts[0] = static_cast<int32_t>(CountBefore(table.starts, table.ends.back()) - startsUpToP);
        NestCounts[1] = static_cast<int32_t>(CountBefore(table.ends, table.ends.back()) - endsUpToP);
    }
    return p + startLength;
}

CWString rg_KorvelWangYeJieXiLei::FindElements(std::u16string_view page, std::u16string_view query,
                                               int32_t index, bool append)
{
    const bool single = index >= 0;
    if (!single && !append)
        Elements.Clear();
    CTesMem keptPage;
    if (single)
        keptPage = PageImage;

    // Record positions are 32-bit byte offsets; a larger page is searched as an empty one.
    if (page.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2 - 8))
        page = {};
    PageImage = ImageOf(page);
    LowerImage = LowerImageOf(page);
    LowerImageSize = SizeOf(LowerImage);

    const ElementQuery search = ReadElementQuery(query);
    StartPattern = ImageOf(u"<" + search.name);
    StartPatternSize = SizeOf(StartPattern);
    CloseAnglePattern = ImageOf(u">");
    if (!search.name.empty()) {
        EndPattern = ImageOf(u"</" + search.name + u">");
        EndPatternSize = SizeOf(EndPattern);
    }

    const std::u16string_view lower = Units(LowerImage);
    const std::u16string_view original = Units(PageImage);
    // A named list search finds the ends of all its elements through one table. A list of
    // every tag builds a name's table once that name has come up often; before that, scanning
    // is cheaper than a table per name.
    std::optional<NestingTable> table;
    struct NameTable {
        int32_t elements = 0;
        std::optional<NestingTable> table;
    };
    std::unordered_map<std::u16string, NameTable> tablesByName;
    CTesObjectArray pairs;
    int64_t passed = 0;
    int64_t close = -1;
    for (int64_t p = -1;;) {
        ProcessPendingMessagesHoldingInput();
        p = FindTagStart(StartPattern, p);
        if (p < 0)
            break;
        // A start tag inside the text of the start tag found before it (before that one's ">")
        // is part of that text, as a browser reads it, not a tag of its own. Taking each of many
        // unclosed start tags as a tag would read the same text again for each: quadratic time.
        if (p < close)
            continue;
        close = FindAfter(lower, u">", p, -1);
        if (close < 0)
            break;
        const std::u16string_view tag = original.substr(size_t(p / 2), size_t((close - p) / 2 + 1));
        const int64_t startLength = static_cast<int64_t>(tag.size()) * 2;
        if (search.name.empty() && tag.starts_with(u"</"))
            continue;
        if (search.conditions.GetCount() > 0) {
            ParseTagAttributes(tag, pairs, {}, nullptr);
            if (!PassesConditions(search.conditions, pairs))
                continue;
        }
        if (single && ++passed != static_cast<int64_t>(index) + 1)
            continue;

        std::optional<NestingTable>* nameTable = single ? nullptr : &table;
        if (search.name.empty()) {
            std::u16string ownName;
            LowerAscii(GetTagName(tag).View(), ownName);
            NestPattern = ImageOf(u"<" + ownName);
            EndPattern = ImageOf(u"</" + ownName + u">");
            EndPatternSize = SizeOf(EndPattern);
            if (!single) {
                NameTable& named = tablesByName[ownName];
                nameTable = ++named.elements > kScansBeforeTable ? &named.table : nullptr;
            }
        } else {
            NestPattern = StartPattern;
        }
        NestPatternSize = SizeOf(NestPattern);
        const bool closesItself = tag.ends_with(u"/>");
        int64_t end = p + startLength;
        if (!closesItself && nameTable) {
            if (!*nameTable)
                BuildNestingTable(nameTable->emplace());
            end = FindElementEnd(**nameTable, p, startLength);
        } else if (!closesItself) {
            end = FindElementEnd(p, startLength);
        }

        if (single) {
            CWString text(original.substr(size_t(p / 2), size_t((end - p) / 2)));
            PageImage = std::move(keptPage);
            LowerImage.Clear();
            LastElementText = text;
            return text;
        }
        auto record = TesCreate<rg_KorvelWeiZhiLei>();
        record->ExtentFollows = 1;
        record->Reserved2 = closesItself ? 0 : NestCounts[0];
        record->StartPosition = static_cast<int32_t>(p);
        record->EndPosition = static_cast<int32_t>(end);
        Elements.Append(std::move(record));
        // The next search goes on from p, so same-name elements nested in this one are listed too.
    }
    LowerImage.Clear();
    if (!single)
        return CWString(static_cast<long long>(Elements.GetCount()));
    PageImage = std::move(keptPage);
    return {};
}

int32_t rg_KorvelWangYeJieXiLei::FindElementsAny(std::u16string_view page, std::u16string_view query)
{
    rg_tessur_base::rg_WenBenShuZuLei alternatives;
    if (SplitTextByText(query, alternatives, u"|", true, true) == 0)
        alternatives.Append(u"");
    for (int64_t i = 0; i < alternatives.GetCount(); ++i)
        FindElements(page, alternatives.GetView(i), -1, i > 0);
    SortElementsByStart(Elements);
    return static_cast<int32_t>(Elements.GetCount());
}

void rg_KorvelWangYeJieXiLei::RemoveElements(CWString& page, std::u16string_view query, std::u16string_view keep)
{
    rg_tessur_base::rg_WenBenShuZuLei alternatives;
    SplitTextByText(query, alternatives, u"|", true, true);
    for (int64_t a = 0; a < alternatives.GetCount(); ++a) {
        FindElementsAny(page, alternatives.GetView(a));
        SortElementsByLength(Elements);
        // Longest first, each element goes unless it is kept or overlaps one that went before
        // (an element inside a longer one went with it). The page is then rebuilt once: taking
        // the elements out one by one would copy the page once per element.
        UnitRanges removed;
        for (int64_t i = 0; i < Elements.GetCount(); ++i) {
            const std::u16string_view text = ElementView(i);
            if (text.empty())
                continue;
            if (!keep.empty() && MatchKeywordList(GetTextBetween(text, u"<", u">").View(), keep, 0))
                continue;
            const size_t start = static_cast<size_t>(text.data() - Units(PageImage).data());
            AddUnlessOverlapping(removed, start, start + text.size());
        }
        if (!removed.empty())
            page = WithoutRanges(page.View(), removed);
    }
}

CWString rg_KorvelWangYeJieXiLei::GetElement(int64_t index) const
{
    return CWString(ElementView(index));
}

std::u16string_view rg_KorvelWangYeJieXiLei::ElementView(int64_t index) const
{
    if (index < 0 || index >= Elements.GetCount())
        return {};
    const rg_KorvelWeiZhiLei& record = RecordAt(Elements, index);
    // Records may come from a stream or a copy: cut them to the image.
    const std::u16string_view page = Units(PageImage);
    const size_t start = std::min(static_cast<size_t>(std::max(record.StartPosition, 0) / 2), page.size());
    const size_t end = std::min(static_cast<size_t>(std::max(record.EndPosition, 0) / 2), page.size());
    return end > start ? page.substr(start, end - start) : std::u16string_view();
}

void SortElementsByStart(CTesObjectArray& list)
{
    Reorder(list, ShellSortPermutation(list.GetCount(), [&](int64_t i) {
                return RecordAt(list, i).StartPosition;
            }));
}

void SortElementsByLength(CTesObjectArray& list)
{
    std::vector<int64_t> order = ShellSortPermutation(list.GetCount(), [&](int64_t i) {
        const rg_KorvelWeiZhiLei& record = RecordAt(list, i);
        return static_cast<int64_t>(record.EndPosition) - record.StartPosition + 1;
    });
    std::reverse(order.begin(), order.end());
    Reorder(list, order);
}

// --- object base ----------------------------------------------------------------------------

bool rg_KorvelWangYeJieXiLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelWangYeJieXiLei&>(other);
    return NestCounts[0] == o.NestCounts[0] && NestCounts[1] == o.NestCounts[1] &&
           Elements.Equals(o.Elements) && EqualPatterns(LowerImage, o.LowerImage) &&
           EqualPatterns(PageImage, o.PageImage) && LastElementText == o.LastElementText &&
           Regex.Created == o.Regex.Created && LowerImageSize == o.LowerImageSize &&
           EqualPatterns(StartPattern, o.StartPattern) && StartPatternSize == o.StartPatternSize &&
           EqualPatterns(CloseAnglePattern, o.CloseAnglePattern) &&
           EqualPatterns(NestPattern, o.NestPattern) && NestPatternSize == o.NestPatternSize &&
           EqualPatterns(EndPattern, o.EndPattern) && EndPatternSize == o.EndPatternSize;
}

bool rg_KorvelWangYeJieXiLei::Load(InStream& stream)
{
    stream.ReadValue(NestCounts[0]);
    stream.ReadValue(NestCounts[1]);
    LoadOwnedArray<rg_KorvelWeiZhiLei>(Elements, stream, 11 * 4);
    LowerImage.Load(stream);
    PageImage.Load(stream);
    LastElementText.Load(stream);
    Regex.Load(stream);
    stream.ReadValue(LowerImageSize);
    StartPattern.Load(stream);
    stream.ReadValue(StartPatternSize);
    CloseAnglePattern.Load(stream);
    NestPattern.Load(stream);
    stream.ReadValue(NestPatternSize);
    EndPattern.Load(stream);
    stream.ReadValue(EndPatternSize);
    return stream.IsGood();
}

bool rg_KorvelWangYeJieXiLei::Save(OutStream& stream) const
{
    stream.WriteValue(NestCounts[0]);
    stream.WriteValue(NestCounts[1]);
    SaveOwnedArray(Elements, stream);
    LowerImage.Save(stream);
    PageImage.Save(stream);
    LastElementText.Save(stream);
    Regex.Save(stream);
    stream.WriteValue(LowerImageSize);
    StartPattern.Save(stream);
    stream.WriteValue(StartPatternSize);
    CloseAnglePattern.Save(stream);
    NestPattern.Save(stream);
    stream.WriteValue(NestPatternSize);
    EndPattern.Save(stream);
    stream.WriteValue(EndPatternSize);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
