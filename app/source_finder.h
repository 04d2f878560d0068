// Which of the statistics' source names a user-agent cell contains, remembered per distinct
// cell so that a log of millions of rows walks the keyword tree once per user agent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}
namespace rg_Korvel_MingLingJi {
class rg_KorvelZiDianShuZiJieJiBan;
}

namespace rg_tessur_app {

class SourceFinder {
public:
    // Searches for the given names (name i found gives i), as the byte tree finds them: ASCII
    // letters without case, matches starting on whole code units. The cells given to Find must
    // stay where they are while the finder lives (the grid is not changed during a computation).
    explicit SourceFinder(const rg_tessur_base::rg_WenBenShuZuLei& names);
    ~SourceFinder();
    SourceFinder(const SourceFinder&) = delete;
    SourceFinder& operator=(const SourceFinder&) = delete;

    // The index of the name that the tree finds first in the cell, -1 when none. `stored` is
    // the cell as the grid stores it (MainGridCells::Stored).
    int32_t Find(std::u16string_view stored);

private:
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    // Cells remembered at most; beyond it the rest are searched every time.
    static constexpr size_t kMemoLimit = 1 << 18;

    std::unique_ptr<rg_Korvel_MingLingJi::rg_KorvelZiDianShuZiJieJiBan> m_Tree;
    std::unordered_map<std::u16string, int32_t, ViewHash, std::equal_to<>> m_Memo;
    std::u16string m_Scratch;
    // The last cell asked about and its answer: neighbouring rows often share their agent.
    // The view points into the grid's record, which stays put while a view is computed.
    std::u16string_view m_Last;
    int32_t m_LastFound = -2;
};

}  // namespace rg_tessur_app
