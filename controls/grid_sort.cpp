// Sorting the grid's rows by one column, with the fourteen key kinds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/grid.h"
#include "controls/grid_row_lock.h"
#include "controls/text_sort_keys.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

using Kind = rg_KorvelChaoLieKuang::SortKeyKind;

// A row's key and its place among the rows being sorted. Sorting these pairs rather than
// indexes into a key array keeps the comparisons in one stretch of memory.
template <class Key>
struct KeyedRow {
    Key key;
    uint32_t index;
};

// Numbers order as numbers; a NaN (atof reads "nan") goes after every number, so that the order
// stays strict and weak.
template <class Key>
bool KeyLess(Key a, Key b)
{
    if constexpr (std::is_floating_point_v<Key>)
        return !std::isnan(a) && (std::isnan(b) || a < b);
    else
        return a < b;
}

// Stable in both directions: rows whose keys tie (and, for texts, whose texts are equal) keep
// their order. `tie` compares two rows whose keys are equal (negative, 0 or positive).
template <class Key, class Tie>
void OrderByKeys(std::vector<KeyedRow<Key>>& rows, bool ascending, Tie tie)
{
    if (ascending) {
        std::stable_sort(rows.begin(), rows.end(), [&](const KeyedRow<Key>& a, const KeyedRow<Key>& b) {
            if (KeyLess(a.key, b.key))
                return true;
            return !KeyLess(b.key, a.key) && tie(a.index, b.index) < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](const KeyedRow<Key>& a, const KeyedRow<Key>& b) {
            if (KeyLess(b.key, a.key))
                return true;
            return !KeyLess(a.key, b.key) && tie(b.index, a.index) < 0;
        });
    }
}

int NoTie(uint32_t, uint32_t)
{
    return 0;
}

// The texts of one column of the rows being sorted. A text is read where it is stored when it
// holds no U+0201 (the store then keeps it as it is); the few others are decoded into `m_Decoded`,
// whose elements never move, so the views stay valid for the whole sort.
class ColumnTexts {
public:
    explicit ColumnTexts(int32_t column) : m_Column(column) {}

    std::u16string_view Text(const GridRow& row)
    {
        GridRecord::CellPlace place;
        if (!GridRecord::FindCell(row.Data(), row.Size(), m_Column, place))
            return {};
        const auto* units = reinterpret_cast<const char16_t*>(row.Data() + place.textBegin);
        const std::u16string_view stored(units, (place.textEnd - place.textBegin) / 2);
        if (stored.find(GridRecord::MarkerUnit1) == std::u16string_view::npos)
            return stored;
        CWString text;
        GridRecord::ReadStoredText(row.Data() + place.textBegin, place.textEnd - place.textBegin, text);
        m_Decoded.emplace_back(text.View());
        return m_Decoded.back();
    }

private:
    int32_t m_Column;
    std::deque<std::u16string> m_Decoded;
};

// The file extension of a text: after the last "." of its last "/" or "\" component.
std::u16string_view ExtensionOf(std::u16string_view text)
{
    const size_t slash = text.find_last_of(u"/\\");
    const size_t dot = text.find_last_of(u'.');
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return {};
    return text.substr(dot + 1);
}

int32_t Utf8Length(std::u16string_view text)
{
    int64_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(bytes, INT32_MAX));
}

int32_t SignedByte(const GridRow& row, size_t offset)
{
    return row.Size() > offset ? static_cast<int8_t>(row.Data()[offset]) : 0;
}

// The rows [first, first + n) in the order of `keyed`.
template <class Key>
void Reorder(GridRowList& rows, size_t first, const std::vector<KeyedRow<Key>>& keyed)
{
    std::vector<GridRow> ordered;
    ordered.reserve(keyed.size());
    for (const auto& row : keyed)
        ordered.push_back(rows[first + row.index]);
    for (size_t i = 0; i < ordered.size(); ++i)
        rows[first + i] = ordered[i];
}

// Rows ordered by a key each; equal keys keep their order.
template <class Key, class KeyOf>
void SortBy(GridRowList& rows, size_t first, bool ascending, KeyOf keyOf)
{
    const size_t n = rows.size() - first;
    std::vector<KeyedRow<Key>> keyed(n);
    for (size_t i = 0; i < n; ++i) {
        // The records lie anywhere once the rows have been sorted before: ask for the ones
        // ahead while this one is read.
        if (i + 8 < n)
            __builtin_prefetch(rows[first + i + 8].Data());
        keyed[i] = {keyOf(rows[first + i]), static_cast<uint32_t>(i)};
    }
    OrderByKeys(keyed, ascending, NoTie);
    Reorder(rows, first, keyed);
}

// Text keys: TextToSortNumber first, the whole texts where those tie. Logs repeat their texts
// (a few thousand URLs over millions of lines), so each distinct text is ranked once and the
// rows are then sorted by rank: no comparison of two rows reads their texts.
void SortByTexts(GridRowList& rows, size_t first, int32_t column, bool ascending, bool extension)
{
    ColumnTexts reader(column);
    const size_t n = rows.size() - first;
    std::unordered_map<std::u16string_view, uint32_t> distinct;
    std::vector<std::u16string_view> texts;
    std::vector<uint32_t> textOfRow(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n)
            __builtin_prefetch(rows[first + i + 8].Data());
        std::u16string_view text = reader.Text(rows[first + i]);
        if (extension)
            text = ExtensionOf(text);
        auto [place, added] = distinct.try_emplace(text, static_cast<uint32_t>(texts.size()));
        if (added)
            texts.push_back(text);
        textOfRow[i] = place->second;
    }
    std::vector<KeyedRow<double>> byKey(texts.size());
    for (size_t t = 0; t < texts.size(); ++t)
        byKey[t] = {TextToSortNumber(texts[t]), static_cast<uint32_t>(t)};
    OrderByKeys(byKey, true, [&](uint32_t a, uint32_t b) { return CompareTextsForSort(texts[a], texts[b]); });
    std::vector<uint32_t> rank(texts.size());
    for (size_t r = 0; r < byKey.size(); ++r)
        rank[byKey[r].index] = static_cast<uint32_t>(r);
    std::vector<KeyedRow<uint32_t>> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = {rank[textOfRow[i]], static_cast<uint32_t>(i)};
    OrderByKeys(keyed, ascending, NoTie);
    Reorder(rows, first, keyed);
}

}  // namespace

int rg_KorvelChaoLieKuang::SortRows(int32_t keyKind, int32_t column, int32_t ascending, int32_t keepFirstRow)
{
    if (!ColumnInRange(column) || RowList.empty())
        return 0;
    RedrawEnabled = 0;
    const bool keepFirst = keepFirstRow == 1 || GetCellText(0, 0) == u"..";
    {
        GridRowLock lock(*this);
        SortRowIndices(RowList, keepFirst ? 1 : 0, column, ascending, keyKind);
    }
    RedrawEnabled = 1;
    Paint(-1, -1, 0, 0, 0, 0);
    return 1;
}

void rg_KorvelChaoLieKuang::SortRowIndices(GridRowList& rows, size_t first, int32_t column,
                                           int32_t ascending, int32_t keyKind)
{
    if (rows.size() < first + 2)
        return;
    const bool up = ascending != 0;
    ColumnTexts reader(column);
    auto textDouble = [&](double (*convert)(std::u16string_view)) {
        return [&reader, convert](const GridRow& row) { return convert(reader.Text(row)); };
    };
    switch (keyKind) {
    case Kind::SortByText:
    case Kind::SortByExtension:
        SortByTexts(rows, first, column, up, keyKind == Kind::SortByExtension);
        break;
    case Kind::SortByLeadingNumber:
        SortBy<double>(rows, first, up, textDouble(LeadingNumberOfText));
        break;
    case Kind::SortByDate:
        SortBy<double>(rows, first, up, textDouble([](std::u16string_view text) {
            return rg_Korvel_MingLingJi::TextToDateTime(text, true);
        }));
        break;
    case Kind::SortByNumberInText:
        SortBy<double>(rows, first, up, textDouble(ParseNumbersFromText));
        break;
    case Kind::SortByBool:
        SortBy<int32_t>(rows, first, up, [&](const GridRow& row) {
            return static_cast<int32_t>(rg_Korvel_MingLingJi::TextToBool(reader.Text(row)));
        });
        break;
    case Kind::SortByRowData64:
        SortBy<int64_t>(rows, first, up, [](const GridRow& row) {
            int64_t value = 0;
            if (row.Size() >= GridRecord::OffsetRowData64 + 8)
                std::memcpy(&value, row.Data() + GridRecord::OffsetRowData64, 8);
            return value;
        });
        break;
    case Kind::SortByRowData:
        SortBy<int32_t>(rows, first, up, [](const GridRow& row) {
            return GridRecord::ReadInt32(row.Data(), row.Size(), GridRecord::OffsetRowData, -1);
        });
        break;
    case Kind::SortByCheckState:
        SortBy<int32_t>(rows, first, up, [](const GridRow& row) {
            return SignedByte(row, GridRecord::OffsetCheckState);
        });
        break;
    case Kind::SortByRowState:
        SortBy<int32_t>(rows, first, up, [](const GridRow& row) {
            return SignedByte(row, GridRecord::OffsetRowState);
        });
        break;
    case Kind::SortByAttribute:
        SortBy<int32_t>(rows, first, up, [&](const GridRow& row) {
            return GridRecord::CellColour(row.Data(), row.Size(), column, false);
        });
        break;
    case Kind::SortByBackColor:
        SortBy<int32_t>(rows, first, up, [&](const GridRow& row) {
            return GridRecord::CellColour(row.Data(), row.Size(), column, true);
        });
        break;
    case Kind::SortByUtf8Length:
        SortBy<int32_t>(rows, first, up, [&](const GridRow& row) { return Utf8Length(reader.Text(row)); });
        break;
    case Kind::SortByLength:
        SortBy<int32_t>(rows, first, up, [&](const GridRow& row) {
            return static_cast<int32_t>(std::min<size_t>(reader.Text(row).size(), INT32_MAX));
        });
        break;
    default:
        break;
    }
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
