#include "app/statistics_panel.h"

#include "app/category_icons.h"
#include "app/statistics_double_click.h"
#include "app/statistics_fit.h"
#include "app/statistics_views.h"
#include "base/message_pump.h"
#include "base/text_array.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "engine/share_counters.h"
#include "foundation/clipboard_text.h"
#include "foundation/title_hint.h"
#include "platform/system/beep.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_tessur_app {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_KorvelMingLingJi_ChuangKouZuJian::RoundScaled;

constexpr std::u16string_view kSourceTabsFont = u"微软雅黑, 11, 0, 0, 0, 0, 0";
constexpr int32_t kIconSize = 20;
constexpr std::u16string_view kStatusListRefusedWhileImporting = u"分析时不能列出URL，请在分析完成或停止分析后再双击状态";
constexpr std::u16string_view kIpLookupRefusedWhileImporting = u"分析时不能查询IP所在地，请在分析完成或停止分析后再双击";

// The sort key of a column of a view: text or the leading number.
int32_t SortKeyKind(int32_t view, int32_t column)
{
    const bool text = (view == kViewByUrl && column == 0) || (view == kViewByIp && column != 1) ||
                      (view == kViewByStatus && column == 2);
    return text ? rg_KorvelChaoLieKuang::SortByText : rg_KorvelChaoLieKuang::SortByLeadingNumber;
}

}  // namespace

rg_JingXiTongJiLei::rg_JingXiTongJiLei()
{
    ViewTabs.TabsText = CWString(kViewTabsText);
}

rg_JingXiTongJiLei::rg_JingXiTongJiLei(const rg_JingXiTongJiLei& other) : rg_JingXiTongJiLei()
{
    CopyFrom(other);
}

rg_JingXiTongJiLei& rg_JingXiTongJiLei::operator=(const rg_JingXiTongJiLei& other)
{
    CopyFrom(other);
    return *this;
}

void rg_JingXiTongJiLei::TakeSettings(const CTesWinControl& other)
{
    if (const auto* panel = dynamic_cast<const rg_JingXiTongJiLei*>(&other))
        CopyFrom(*panel);
    else
        rg_ZuJianBuJuQi::TakeSettings(other);
}

void rg_JingXiTongJiLei::CopyFrom(const rg_JingXiTongJiLei& other)
{
    if (this == &other)
        return;
    rg_ZuJianBuJuQi::TakeSettings(other);
    ViewTabs.TakeSettings(other.ViewTabs);
    // The tabs taken wear the other's captions: a view the other keeps waiting is its own
    // business, and one this panel kept waiting has lost its tab.
    if (other.m_PendingView >= 0)
        ViewTabs.SetTabText(other.m_PendingView, other.m_PendingCaption.View());
    m_PendingView = -1;
    m_PendingCaption.Clear();
    SourceTabs.TakeSettings(other.SourceTabs);
    StatsGrid.TakeSettings(other.StatsGrid);
    IpLocationCache = other.IpLocationCache;
    CategoryIconIds = other.CategoryIconIds;
    GridRebuilt = other.GridRebuilt;
    HistoryPath = other.HistoryPath;
    // The rows taken are measured again at the next resize (or fit), and no lookup started in
    // the rows they replace writes into them.
    m_FirstColumn = FirstColumnFit{};
    ++m_Computations;
    if (!HasWindow()) {
        QueryAllRunning = other.QueryAllRunning;
        return;
    }
    // A query of all IPs runs in the window that started it: this panel's own state says
    // whether a double-click stops one.
    const MessagePumpPause pause;
    MeasureOwnWindows();
}

void rg_JingXiTongJiLei::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // The children's design is the panel's, whatever the other's children were given; they
    // measure again in it, and the panel lays them out by the heights they measured, with the
    // source strip that the view taken has.
    ApplyChildDesign();
    ViewTabs.MeasureOwnWindows();
    SourceTabs.MeasureOwnWindows();
    const int32_t view = CurrentView();
    ShowSourceTabs(view >= kViewByUrl && view <= kViewByStatus);
    Relayout();
    // The header and row icons were drawn for this panel's grid: the grid took the other's.
    const int32_t redraw = StatsGrid.RedrawEnabled;
    StatsGrid.RedrawEnabled = 0;
    StatsGrid.HeaderImageList.Clear();
    StatsGrid.HeaderImageSize = 0;
    LoadHeaderIcons();
    // On show, the panel counts the rows of its own sources, not the statistics the other
    // counted of another log; the computation draws the row icons and lays the grid out.
    if (IsVisible()) {
        ComputeStatistics(-1);
        return;
    }
    ResetCellImages(view);
    StatsGrid.RedrawEnabled = redraw;
    StatsGrid.MeasureOwnWindows();
}

rg_JingXiTongJiLei::~rg_JingXiTongJiLei()
{
    // No handler may run on a panel whose members are going.
    UnbindEvents();
    StopListening();
}

int32_t rg_JingXiTongJiLei::DefaultWidth() const
{
    return RoundScaled(988);
}

int32_t rg_JingXiTongJiLei::DefaultHeight() const
{
    return RoundScaled(714);
}

void rg_JingXiTongJiLei::BindEvents()
{
    EventSized.Bind<&rg_JingXiTongJiLei::OnResized>(*this);
    EventReady.Bind<&rg_JingXiTongJiLei::OnLayoutReady>(*this);
    ViewTabs.TabClicked.Bind<&rg_JingXiTongJiLei::OnSelectionChanged>(*this);
    SourceTabs.TabClicked.Bind<&rg_JingXiTongJiLei::OnSelectionChanged>(*this);
    StatsGrid.HeaderClicked.Bind<&rg_JingXiTongJiLei::OnGridHeaderClick>(*this);
    StatsGrid.RowRightClicked.Bind<&rg_JingXiTongJiLei::OnGridRightClick>(*this);
    StatsGrid.DoubleClicked.Bind<&rg_JingXiTongJiLei::OnGridDoubleClick>(*this);
    ListenToWindow();
}

void rg_JingXiTongJiLei::CreateChildren()
{
    rg_ZuJianBuJuQi::CreateChildren();
    BindEvents();

    ViewTabs.TabsText = CWString(kViewTabsText);
    ApplyChildDesign();
    ViewTabs.CreateIn(*this, RoundScaled(6), RoundScaled(6), RoundScaled(973), RoundScaled(58), kViewTabsId);
    SourceTabs.CreateIn(*this, 0, RoundScaled(621), RoundScaled(973), RoundScaled(38), kSourceTabsId);
    SourceTabs.Hide();
    StatsGrid.CreateIn(*this, 0, RoundScaled(58), RoundScaled(986), RoundScaled(653), kGridId);
    StatsGrid.Paint(-1, -1, 1, 0, 0, 0);
}

void rg_JingXiTongJiLei::ApplyChildDesign()
{
    for (int32_t view = 0; view < kViewCount; ++view)
        ViewTabs.SetTabIcon(kFirstViewIcon + view, view);
    // The tabs' inner margin on each side, so that the four tabs span the panel's width.
    ViewTabs.TabPadding = 85;

    SourceTabs.TabStyle = 3;
    SourceTabs.TabHeight = 30;
    SourceTabs.FontText = CWString(kSourceTabsFont);
    SourceTabs.FontSize = 11;
    SourceTabs.TabMargin = 5;
    SourceTabs.NoIcons = 1;

    StatsGrid.EmptyClickClears = 1;
    StatsGrid.MultiSelect = 1;
}

void rg_JingXiTongJiLei::Relayout()
{
    if (!HasWindow())
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    ViewTabs.Move(0, 0, width, ViewTabs.GetHeight());
    const int32_t viewHeight = ViewTabs.GetHeight();
    const int32_t sourceHeight = SourceTabsShown() ? SourceTabs.GetHeight() : 0;
    StatsGrid.Move(ViewTabs.GetLeft(), viewHeight, width, std::max(0, height - viewHeight - sourceHeight));
    if (SourceTabsShown())
        SourceTabs.Move(ViewTabs.GetLeft(), StatsGrid.GetTop() + StatsGrid.GetHeight(), width, SourceTabs.GetHeight());
}

void rg_JingXiTongJiLei::OnPanelReady()
{
    LoadIpHistory(IpLocationCache, HistoryPath.IsEmpty() ? IpHistoryReadPath() : HistoryPath);
    StatsGrid.RedrawEnabled = 0;
    LoadHeaderIcons();
    ComputeStatistics(-1);
}

void rg_JingXiTongJiLei::LoadHeaderIcons()
{
    for (int32_t id : kCategoryIconResources)
        StatsGrid.AddHeaderImage(rg_Korvel_MingLingJi::RenderResourceIcon(id, kIconSize, kIconSize, 0));
}

bool rg_JingXiTongJiLei::Importing() const
{
    return m_Sources.importing && m_Sources.importing();
}

int32_t rg_JingXiTongJiLei::CurrentView() const
{
    const int32_t view = ViewTabs.GetCurrentTab();
    return view >= 0 && view < kViewCount ? view : -1;
}

bool rg_JingXiTongJiLei::SourceTabsShown() const
{
    // The strip's own visible bit: while the panel itself is hidden (being made, or put away),
    // the strip that the view has still takes its room.
    plat::HWND strip = SourceTabs.GetWindow();
    if (!strip)
        return SourceTabs.IsVisible();
    return (plat::GetWindowLongPtr(strip, plat::GWL_STYLE) & plat::WS_VISIBLE) != 0;
}

void rg_JingXiTongJiLei::ShowSourceTabs(bool shown)
{
    if (SourceTabsShown() == shown)
        return;
    SourceTabs.SetVisible(shown);
    Relayout();
}

void rg_JingXiTongJiLei::UpdateSourceTabs(std::u16string_view text)
{
    if (SourceTabs.GetTabsText().View() == text)
        return;
    const int32_t current = SourceTabs.CurrentTab;
    SourceTabs.SetTabsText(text);
    SourceTabs.SetCurrentTab(current >= 0 && current < SourceTabs.GetTabCount() ? current : 0);
    // New captions may change the strip's height.
    Relayout();
}

void rg_JingXiTongJiLei::ResetCellImages(int32_t view)
{
    StatsGrid.ClearCellImages();
    StatsGrid.ApplyFonts();
    if (view >= 0)
        StatsGrid.AddCellImage(rg_Korvel_MingLingJi::RenderResourceIcon(kFirstViewIcon + view, kIconSize, kIconSize, 0),
                               rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
}

void rg_JingXiTongJiLei::ComputeStatistics(int32_t view)
{
    GridRebuilt = 1;
    ++m_Computations;
    if (view == -1)
        view = ViewTabs.GetCurrentTab();
    if (view >= ViewTabs.GetTabCount() || view >= kViewCount)
        view = -1;
    // The caption read below is the tab's own, not the mark of a view that waited.
    DropPendingView();
    ShowSourceTabs(view >= kViewByUrl && view <= kViewByStatus);

    CWString caption;
    if (view >= 0) {
        caption = ViewTabs.GetTabText(view);
        ViewTabs.SetTabText(view, kComputingCaption);
    }

    StatsGrid.RedrawEnabled = 0;
    StatsGrid.ClearRows();
    // A new view starts at its first row and column, wherever the previous one was scrolled to.
    StatsGrid.ScrollToStart();
    if (StatsGrid.GetRowCount() == 0)
        StatsGrid.ClearColumns();
    ResetCellImages(view);

    // An import fills the main grid: a view of the rows read so far would be wrong by its end,
    // and a click during the import would hold it still for a whole computation. The view waits
    // for the import's end, empty, so that no table of another view stays under its tab.
    const bool wait = view >= 0 && Importing();
    if (wait)
        CollectSources(view);
    else
        BuildView(view);

    StatsGrid.RedrawEnabled = 1;
    m_FirstColumn = FitStatisticsColumns(StatsGrid);
    StatsGrid.Relayout(0, 0);
    if (view < 0)
        return;
    if (wait) {
        m_PendingView = view;
        m_PendingCaption = caption;
        return;
    }
    ViewTabs.SetTabText(view, caption.View());
}

void rg_JingXiTongJiLei::DropPendingView()
{
    if (m_PendingView < 0)
        return;
    ViewTabs.SetTabText(m_PendingView, m_PendingCaption.View());
    m_PendingView = -1;
    m_PendingCaption.Clear();
}

SourceList rg_JingXiTongJiLei::CollectSources(int32_t view)
{
    SourceList sources = SourceList::Collect(SpiderShareCounts);
    if (view != kViewByHour)
        UpdateSourceTabs(SourceTabsText(sources).View());
    return sources;
}

void rg_JingXiTongJiLei::BuildView(int32_t view)
{
    if (view < 0)
        return;
    static const rg_KorvelChaoLieKuang kNoRows;
    static const rg_LieSuoYinLei kNoColumns;
    const rg_KorvelChaoLieKuang& mainGrid = m_Sources.mainGrid ? *m_Sources.mainGrid : kNoRows;
    const rg_LieSuoYinLei& columns = m_Sources.columns ? *m_Sources.columns : kNoColumns;
    const SourceList sources = CollectSources(view);
    const StatisticsInput input{mainGrid, columns, sources, std::max(0, SourceTabs.GetCurrentTab())};
    switch (view) {
    case kViewByHour: BuildHourView(input, StatsGrid); break;
    case kViewByUrl: BuildUrlView(input, StatsGrid); break;
    case kViewByIp: BuildIpView(input, IpLocationCache, StatsGrid); break;
    case kViewByStatus: BuildStatusView(input, StatsGrid); break;
    default: break;
    }
}

int32_t rg_JingXiTongJiLei::OnResized(CTesObject*)
{
    Relayout();
    // The views are fitted once per computation; a narrower or wider body changes the room the
    // first column leaves for the counts. Its widths were measured then (a resize reads no row).
    RefitStatisticsFirstColumn(StatsGrid, m_FirstColumn);
    return 0;
}

int32_t rg_JingXiTongJiLei::OnLayoutReady(CTesObject*)
{
    OnPanelReady();
    return 0;
}

int32_t rg_JingXiTongJiLei::OnSelectionChanged(CTesObject* source, int32_t tab)
{
    if (source == &ViewTabs)
        ComputeStatistics(tab);
    else if (source == &SourceTabs)
        ComputeStatistics(-1);
    return 0;
}

int32_t rg_JingXiTongJiLei::OnGridHeaderClick(CTesObject* source, int32_t column)
{
    if (source != &StatsGrid)
        return 0;
    HeaderSortAscending = HeaderSortAscending == 0 ? 1 : 0;
    const int32_t view = CurrentView();
    if (view < 0)
        return 0;
    StatsGrid.SortRows(SortKeyKind(view, column), column, HeaderSortAscending, 1);
    return 0;
}

int32_t rg_JingXiTongJiLei::OnGridRightClick(CTesObject* source, int32_t, int32_t)
{
    const int32_t view = CurrentView();
    if (source != &StatsGrid || (view != kViewByUrl && view != kViewByIp))
        return 0;
    const int32_t row = StatsGrid.GetCurrentRow();
    rg_Korvel_MingLingJi::SetClipboardText(row >= 0 ? StatsGrid.GetCellText(row, 0).View() : std::u16string_view());
    plat::MessageBeep(plat::MB_OK);
    return 0;
}

int32_t rg_JingXiTongJiLei::OnGridDoubleClick(CTesObject* source, int32_t row, int32_t)
{
    if (source != &StatsGrid || !m_Sources.mainGrid || !m_Sources.columns)
        return 0;
    // The status view lists URLs from the main grid, which an import is filling with another
    // log than the one counted here; its list would also hold the import still while it is
    // shown. The URL view acts on its own rows.
    if (CurrentView() == kViewByStatus && Importing()) {
        rg_Korvel_MingLingJi::ShowTitleHint(kStatusListRefusedWhileImporting, u"");
        return 0;
    }
    // A lookup would wait for the service inside the import's loop, which could neither stop nor
    // let the window close until the lookup ended. Stopping a query of all is always allowed.
    if (CurrentView() == kViewByIp && Importing() && IpDoubleClickStartsLookup(StatsGrid, QueryAllRunning, row)) {
        rg_Korvel_MingLingJi::ShowTitleHint(kIpLookupRefusedWhileImporting, u"");
        return 0;
    }
    const rg_KorvelMingLingJi_ChuangKouZuJian::AliveFlag alive = m_Alive.Share();
    IpQueryTarget target{StatsGrid,
                         IpLocationCache,
                         QueryAllRunning,
                         GridRebuilt,
                         m_Computations,
                         m_Computations,
                         [this, alive] { return alive->load() && HasWindow(); },
                         HistoryPath,
                         &m_FirstColumn};
    const MainWindowSources sources{m_Sources.homeAddress ? m_Sources.homeAddress() : CWString(),
                                    *m_Sources.mainGrid, *m_Sources.columns};
    OnStatisticsDoubleClick(target, sources, CurrentView(), row);
    return 0;
}

}  // namespace rg_tessur_app
