// rg_JingXiTongJiLei, the detailed-statistics panel over the main grid: four view tabs, the
// source tabs, the statistics grid and the cache of IP locations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "app/ip_history_file.h"
#include "app/statistics_fit.h"
#include "base/container.h"
#include "base/wstring.h"
#include "controls/grid.h"
#include "controls/tab_strip.h"
#include "drawing/alive_token.h"
#include "engine/column_index.h"

namespace rg_tessur_app {

struct SourceList;

// What the panel reads from the main window. The main window sets it before it creates the
// panel's window and keeps both objects alive as long as the panel.
struct StatisticsPanelSources {
    const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang* mainGrid = nullptr;
    const rg_LieSuoYinLei* columns = nullptr;
    // The text of the home-address box, asked for at each double-click.
    std::function<CWString()> homeAddress;
    // True while an import fills the main grid.
    std::function<bool()> importing;
};

// The owner creates the panel's window over the main grid's rectangle (CreateIn); its ready
// event loads the history file and computes the current view. Later the owner hides and shows
// it, and calls ComputeStatistics(-1) when it shows it again or an import has ended. While an
// import runs a view waits for its end (ViewPending). Everything belongs to the UI thread.
class rg_JingXiTongJiLei : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_JingXiTongJiLei, rg_ZuJianBuJuQi, "rg_tessur_app::rg_JingXiTongJiLei")

    static constexpr intptr_t kViewTabsId = 101;
    static constexpr intptr_t kSourceTabsId = 102;
    static constexpr intptr_t kGridId = 103;
    static constexpr std::u16string_view kViewTabsText = u"按时段统计|按URL统计|按IP统计|按状态统计";
    static constexpr std::u16string_view kComputingCaption = u"计算中..";
    static constexpr int32_t kFirstViewIcon = 517;
    static constexpr int32_t kViewCount = 4;

    rg_JingXiTongJiLei();
    ~rg_JingXiTongJiLei() override;
    // A copy takes the layouter's settings, the strips, the grid, the cache, the icon ids and the
    // two marks, without window, bindings or main-window sources. Assignment takes the same and
    // keeps the panel's own windows and sources.
    rg_JingXiTongJiLei(const rg_JingXiTongJiLei& other);
    rg_JingXiTongJiLei& operator=(const rg_JingXiTongJiLei& other);
    void CopyFrom(const rg_JingXiTongJiLei& other);
    // CopyFrom from a panel; only the layouter's settings from another component.
    void TakeSettings(const CTesWinControl& other) override;

    // Stream form: the layouter's form, ViewTabs, SourceTabs, StatsGrid, IpLocationCache (a map:
    // empty form), then CategoryIconIds, QueryAllRunning and GridRebuilt as 4-byte integers.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    void SetSources(StatisticsPanelSources sources) { m_Sources = std::move(sources); }

    // 988 × 714 design pixels.
    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    // Shows the source strip that the current view has and lays the children out by the heights
    // their own windows measured.
    void MeasureOwnWindows() override;
    // The layout: binds the events, then makes the view tabs, the source tabs and the grid.
    void CreateChildren() override;
    void BindEvents() override;

    // Places the strips and the grid for the panel's client size: the view tabs on top, the grid
    // below them, the source tabs (when shown) right under the grid.
    void Relayout();
    // Once the window exists: the history file, the header icons, the first computation.
    void OnPanelReady();

    // Rebuilds the statistics grid for a view (0 hour, 1 URL, 2 IP, 3 status; -1 the current
    // view tab) from the main grid's rows. While an import runs (the sources say so) it counts
    // nothing: the view's tab is current and reads "计算中..", its source strip shows, the grid
    // is empty, and the view is pending until the next computation.
    void ComputeStatistics(int32_t view);
    bool ViewPending() const { return m_PendingView >= 0; }
    // A pending view's tab gets its caption back and the view is no longer pending; its grid
    // stays empty until the next computation (for a panel put away while it waited).
    void DropPendingView();

    // Handlers, each returning 0.
    int32_t OnResized(CTesObject* source);
    int32_t OnLayoutReady(CTesObject* source);
    int32_t OnSelectionChanged(CTesObject* source, int32_t tab);
    // Sorts by the clicked column, the total row staying first; the direction flips every click.
    int32_t OnGridHeaderClick(CTesObject* source, int32_t column);
    // In the URL and IP views: the first cell of the current row goes to the clipboard.
    int32_t OnGridRightClick(CTesObject* source, int32_t row, int32_t column);
    // The current view's double-click action (statistics_double_click.h). While an import runs,
    // the status view's URL list and the IP view's lookups are refused with a hint in the title;
    // a double-click that stops a query of all still stops it.
    int32_t OnGridDoubleClick(CTesObject* source, int32_t row, int32_t column);

    // The direction of the next header sort, shared by every panel: 1 ascending.
    static inline int32_t HeaderSortAscending = 0;

    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3 ViewTabs;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3 SourceTabs;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang StatsGrid;
    IpLocationCacheMap IpLocationCache;
    std::array<int32_t, 13> CategoryIconIds{504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516};
    int32_t QueryAllRunning = 0;
    int32_t GridRebuilt = 0;
    // Where the history file is; empty: the program's folder. Tests point it elsewhere.
    CWString HistoryPath;

private:
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    // The view a computation or a click is about: the current view tab, -1 when there is none.
    int32_t CurrentView() const;
    // Whether an import is filling the main grid.
    bool Importing() const;
    void ShowSourceTabs(bool shown);
    bool SourceTabsShown() const;
    // The settings the panel's design gives its tab strips and grid.
    void ApplyChildDesign();
    // The source tabs' captions for the sources; the current tab is kept when it still exists.
    void UpdateSourceTabs(std::u16string_view text);
    void ResetCellImages(int32_t view);
    // The sources of the main grid's rows; the source strip gets their captions when the view
    // has the strip.
    SourceList CollectSources(int32_t view);
    void BuildView(int32_t view);
    void LoadHeaderIcons();

    StatisticsPanelSources m_Sources;
    // The first column's widths as the view was last fitted, also by the fit after IP lookups
    // (IpQueryTarget::firstColumn); never copied (a copy measures).
    FirstColumnFit m_FirstColumn;
    // Statistics computed so far (also a copy's rows taken): a lookup writes into the grid only
    // while the count is the one it started with (IpQueryTarget). Never stored nor copied.
    int64_t m_Computations = 0;
    // The view waiting for the import's end (-1: none) and the caption its tab had before
    // "计算中.." took its place.
    int32_t m_PendingView = -1;
    CWString m_PendingCaption;
    rg_KorvelMingLingJi_ChuangKouZuJian::AliveToken m_Alive;
};

}  // namespace rg_tessur_app
