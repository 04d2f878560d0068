/*
 * Finds which source name a user-agent cell contains. It checks the previous cell first, then a
 * memo of earlier cells, and only then the keyword tree built once from the names.
 */
#include "app/source_finder.h"

#include "app/main_grid_cells.h"
#include "base/text_array.h"
#include "foundation/keyword_tree.h"

namespace rg_tessur_app {

SourceFinder::SourceFinder(const rg_tessur_base::rg_WenBenShuZuLei& names)
    : m_Tree(std::make_unique<rg_Korvel_MingLingJi::rg_KorvelZiDianShuZiJieJiBan>())
{
    m_Tree->BuildFromTexts(names);
}

SourceFinder::~SourceFinder() = default;

int32_t SourceFinder::Find(std::u16string_view stored)
{
    // A value of -2 means no cell has been asked about yet, since Find only returns -1 or an
    // index.
    if (m_LastFound != -2 && stored == std::u16string_view(m_Last))
        return m_LastFound;
    int32_t found;
    if (auto it = m_Memo.find(stored); it != m_Memo.end()) {
        found = it->second;
    } else {
        const std::u16string_view text = MainGridCells::TextOfStored(stored, m_Scratch);
        // The tree searches bytes, so the length passed is in bytes, not code units.
        found = m_Tree->Find(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
        // Past kMemoLimit entries, new cells are searched but not stored; cells already stored
        // still answer from the memo.
        if (m_Memo.size() < kMemoLimit)
            m_Memo.emplace(std::u16string(stored), found);
    }
    m_Last = stored;
    m_LastFound = found;
    return found;
}

}  // namespace rg_tessur_app
