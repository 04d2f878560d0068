#include "app/main_grid_cells.h"

#include <algorithm>

namespace rg_tessur_app {

namespace GridRecord = rg_KorvelMingLingJi_ChuangKouZuJian::GridRecord;

MainGridCells::MainGridCells(std::vector<int32_t> columns)
    : m_Columns(std::move(columns)), m_Stored(m_Columns.size()), m_Scratch(m_Columns.size())
{
    for (int32_t column : m_Columns)
        m_LastColumn = std::max(m_LastColumn, column);
}

void MainGridCells::Read(const rg_KorvelMingLingJi_ChuangKouZuJian::GridRow& row)
{
    std::fill(m_Stored.begin(), m_Stored.end(), std::u16string_view());
    if (m_LastColumn < 1)
        return;
    const uint8_t* record = row.Data();
    const size_t size = row.Size();
    GridRecord::CellPlace place;
    if (!GridRecord::FindCell(record, size, 0, place))
        return;
    for (int32_t column = 0; column <= m_LastColumn; ++column) {
        if (column > 0 && !GridRecord::FindNextCell(record, size, place))
            return;
        for (size_t i = 0; i < m_Columns.size(); ++i) {
            if (m_Columns[i] == column) {
                m_Stored[i] = std::u16string_view(reinterpret_cast<const char16_t*>(record + place.textBegin),
                                                  (place.textEnd - place.textBegin) / 2);
            }
        }
    }
}

std::u16string_view MainGridCells::Text(size_t i)
{
    return TextOfStored(m_Stored[i], m_Scratch[i]);
}

std::u16string_view MainGridCells::TextOfStored(std::u16string_view stored, std::u16string& scratch)
{
    size_t at = stored.find(GridRecord::MarkerUnit1);
    if (at == std::u16string_view::npos)
        return stored;
    scratch.assign(stored.substr(0, at));
    for (; at < stored.size(); ++at) {
        scratch.push_back(stored[at]);
        if (stored[at] == GridRecord::MarkerUnit1 && at + 1 < stored.size() &&
            stored[at + 1] == GridRecord::EscapeFiller)
            ++at;
    }
    return scratch;
}

}  // namespace rg_tessur_app
