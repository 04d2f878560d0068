// rg_ZhuChuangKouLei, the main window: the import, chart, export and statistics buttons, the
// main grid, the brand strip with the home-address box, the two share pies, the statistics
// panel, and the import state.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/win_form.h"
#include "base/wstring.h"
#include "brandstrip/brand_strip.h"
#include "controls/drop_down_box.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "drawing/button.h"
#include "engine/log_importer.h"
#include "foundation/thread_pool.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}

namespace rg_tessur_app {
class rg_ZhuChuangKouLei;
}

// The main window's assignment: refused (0) while an import, sort or export of its own runs, as
// for a source it does not take; otherwise the shared one. Its class's Assign calls it.
int TesAssign(rg_tessur_app::rg_ZhuChuangKouLei& target, const CTesObject& source);

namespace rg_tessur_app {

class StatisticsPanelView;

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;
using rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei;
using rg_Korvel_MingLingJi::rg_KorvelXianChengChiLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1;

// Captions that carry the state of the window.
inline constexpr std::u16string_view kImportFirstIdle = u"导入日志开始分析(可拖入日志)";
inline constexpr std::u16string_view kImportIdle = u"导入日志开始分析";
inline constexpr std::u16string_view kImportRunning = u"停止分析";
inline constexpr std::u16string_view kImportStopping = u"正在停止";
inline constexpr std::u16string_view kChartClosed = u"访问占比图";
inline constexpr std::u16string_view kChartShown = u"关闭占比图";
inline constexpr std::u16string_view kStatisticsClosed = u"精细统计";
inline constexpr std::u16string_view kStatisticsShown = u"关闭统计";
inline constexpr std::u16string_view kMainTitle = u"Korvel·Brenwick v[版本名称]";
// The settings section and the name the home-address box is kept under.
inline constexpr std::u16string_view kSettingsSection = u"主界面";
inline constexpr std::u16string_view kHomeAddressName = u"网站首页地址";

// The window lives on the UI thread. Its import runs inside a button or drop handler and
// dispatches messages while it reads, so the window's other handlers can run in between: the
// captions tell them what runs. A close asked for while an import or another pumping action
// runs stops that work first; the window closes once it has returned.
class rg_ZhuChuangKouLei : public CTesWinForm, private ImportHost {
    TES_CLASS(rg_ZhuChuangKouLei, CTesWinForm, "rg_tessur_app::rg_ZhuChuangKouLei")

    // Control ids.
    static constexpr intptr_t kImportButtonId = 101;
    static constexpr intptr_t kChartButtonId = 102;
    static constexpr intptr_t kMainGridId = 103;
    static constexpr intptr_t kBrandStripId = 104;
    static constexpr intptr_t kHomeAddressBoxId = 105;
    static constexpr intptr_t kExportButtonId = 106;
    static constexpr intptr_t kStatisticsButtonId = 107;
    static constexpr intptr_t kLateComponentId = 65535;
    static constexpr std::u16string_view kButtonFont = u"微软雅黑, 20, 0, 0, 0, 0, 0";

    rg_ZhuChuangKouLei();
    ~rg_ZhuChuangKouLei() override;
    // A copy takes the form's settings, the members' settings and content (buttons, grid, strip,
    // home-address box, pies, statistics panel, the import's record and codes, the pool's
    // waiting jobs); it has no window and its events are bound as a new window's are. A window's
    // work stays its own: its GDI+ token, its worker thread and a running import (a copy of an
    // importing window offers a new import). Assignment takes the same and keeps the window's
    // own windows as they are shown, with the captions that tell it, and lays them out again; a
    // window whose import, sort or export is running takes nothing until it ends (Assign: 0).
    rg_ZhuChuangKouLei(const rg_ZhuChuangKouLei& other);
    rg_ZhuChuangKouLei& operator=(const rg_ZhuChuangKouLei& other);
    // The form's settings, then CopyFrom from a main window.
    void TakeSettings(const CTesWinControl& other) override;
    void CopyFrom(const rg_ZhuChuangKouLei& other);
    bool Equals(const CTesObject& other) const override { return this == &other; }

    // Stream form: ImportButton, ChartButton, MainGrid, BrandStrip, HomeAddressBox,
    // ExportButton, StatisticsButton, GdiplusToken (8 bytes), SpiderPie, BrowserPie, the
    // statistics panel (a window that has none yet writes a new panel's form and makes its panel
    // when loading), StopFlag, ColumnIndex, ThreadPool, FormatCode, VariantCode,
    // RequestPosition and the seven expressions' created flags (4 bytes each, 0: the import
    // compiles its patterns where it uses them).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Design size 1246 × 720, × the UI scale.
    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    // The layout: the buttons, grid, strip and home-address box, then the event table.
    void CreateChildren() override;
    void BindEvents() override;

    // Lays the strip and the views out for the client size. Moving a view pumps messages, and a
    // resize reported meanwhile lays them out inside this layout; the views are laid out again
    // when the size changed while they moved, so that the last layout is for the last size.
    void Relayout();
    void SetupGraphics();
    // Lays the components out in this window and, once its graphics are set up, draws the
    // category icons of the grid's rows for it again (an assignment takes the other's list,
    // which a window never activated has empty).
    void MeasureOwnWindows() override;
    // The category icons of the grid's rows, drawn for this window's scale.
    void DrawCategoryIcons();
    // 1 saves the home address (the file is written when its content changed); 0 restores it.
    void SaveLoadSettings(int32_t save);
    // Imports a log (an empty path asks for one), or asks a running import to stop.
    void ImportLogFile(const CWString& path);

    // Handlers (each returns 0 unless said).
    int32_t OnResized(CTesObject* source);
    int32_t OnFirstActivated(CTesObject* source);
    int32_t OnLayoutReady(CTesObject* source);
    // 0 lets the window close; non-zero while work that pumps runs (it is stopped first).
    int32_t OnFormClosing(CTesObject* source);
    int32_t OnButtonClick(CTesObject* source);
    int32_t OnToolButtonClick(CTesObject* source);
    int32_t OnButtonFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);
    int32_t OnPieFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);
    int32_t OnGridFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);
    int32_t OnPanelFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);
    int32_t OnBrandStripEvent(CTesObject* source);
    int32_t OnGridHeaderClick(CTesObject* source, int32_t column);
    int32_t OnGridDoubleClick(CTesObject* source, int32_t row, int32_t column);
    // A job of ThreadPool, on its worker thread: the job's first text is handed to the UI
    // thread, which rewrites it along the route of the detected layout (ParseLinesByRegex).
    // Jobs of other sources are ignored. Nothing in the program queues a job yet.
    int32_t OnPoolTask(CTesObject* source, intptr_t number1, intptr_t number2, intptr_t number3,
                       const CWString& text1, const CWString& text2, const CWString& text3);
    // How many texts of pool jobs the UI thread has rewritten.
    int64_t PoolJobsRewritten() const { return m_PoolJobsRewritten; }
    int32_t SortMainGrid(CTesObject* source, int32_t column);
    int32_t OpenRowUrl(CTesObject* source, int32_t row);

    // Whether an import runs (the import button's caption is not an idle one).
    bool IsImporting() const;
    // Whether the statistics panel has a window that is shown.
    bool IsStatisticsShown();
    // Whether the two share pies are shown.
    bool ArePiesShown();
    // The panel, null before the statistics button first showed it (or when there is none).
    StatisticsPanelView* StatisticsPanel() { return m_StatisticsPanel.get(); }

    // Members, in the order they are built.
    rg_KorvelAnNiu1 ChartButton;
    rg_KorvelChaoLieKuang MainGrid;
    rg_KorvelZuGeKuang1 HomeAddressBox;
    rg_KorvelAnNiu1 ImportButton;
    rg_KorvelPinPaiHengFuLei1 BrandStrip;
    rg_KorvelAnNiu1 ExportButton;
    rg_KorvelAnNiu1 StatisticsButton;
    rg_KorvelBingXingTuLei SpiderPie;
    rg_KorvelBingXingTuLei BrowserPie;
    rg_KorvelXianChengChiLei ThreadPool;
    uintptr_t GdiplusToken = 0;
    // The import state (column index record, format, variant, request position, stop flag).
    LogImporter Importer;

    // The longest time between two looks at the message queue during the last import (ms).
    int64_t LongestPumpGapMs() const { return m_LongestPumpGap.count() / 1000; }

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    // ImportHost
    CWString GetImportButtonText() override;
    void SetImportButtonText(std::u16string_view caption) override;
    void SaveSettings() override;
    bool ChooseLogFile(std::u16string_view filter, std::u16string_view title, CWString& path) override;
    void ShowTitleHint(std::u16string_view hint) override;
    void ShowInformation(std::u16string_view text) override;
    void PumpMessages() override;
    void FitGridColumns() override;
    void RedrawSharePies() override;
    void RefreshStatistics() override;

    // One pass of Relayout, for the given client size.
    void LayOutViews(int32_t width, int32_t height);
    // The window's components in member order.
    template <class Self>
    static auto ComponentsOf(Self& self);
    void CreateButton(rg_KorvelAnNiu1& button, std::u16string_view caption, int32_t image, int32_t left,
                      int32_t width, intptr_t id);
    // A tool button's font, and its icon drawn at the caption's line height.
    static void StyleButton(rg_KorvelAnNiu1& button, int32_t image);
    // The settings the window's design gives its components (fonts, icons, flags, captions of
    // its box), which a window never made lacks.
    void ApplyChildDesign();
    // The two toggles of the tool buttons; each hides the other view first. The captions follow
    // what is shown.
    void ShowPies();
    void ShowStatistics();
    void HidePies();
    void HideStatistics();
    // Makes the panel's window, shown (it computes its first view when its window is ready).
    void CreateStatisticsPanel();
    // Each tool button's caption from what is shown now.
    void SetViewCaptions();
    // After an import: a statistics view that waited for it and is still waiting (the file was
    // refused) is computed, or on a hidden panel its tab gets its caption back.
    void SettleStatisticsView();
    // The panel (which has a window) computes its current view when shown; hidden, a view that
    // waited only gets its caption back.
    void ComputeShownStatistics();
    void ExportShownGrid();
    void DropFiles(const rg_tessur_base::rg_WenBenShuZuLei& paths);
    // Pumping work (the import, a sort, an export) counts itself in; the last one out closes
    // the window when a close was asked for meanwhile.
    void EnterWork() { ++m_Work; }
    void LeaveWork();
    // Stops the pool's worker and waits for it.
    void StopWorker();
    // On the UI thread: rewrites the texts the pool's jobs handed over.
    void RewritePoolJobs();

    friend int ::TesAssign(rg_ZhuChuangKouLei& target, const CTesObject& source);

    std::unique_ptr<StatisticsPanelView> m_StatisticsPanel;
    int32_t m_Work = 0;
    bool m_CloseWhenIdle = false;
    bool m_Closed = false;
    std::chrono::steady_clock::time_point m_LastPump{};
    std::chrono::microseconds m_LongestPumpGap{0};
    // Texts of pool jobs on their way from the worker to the UI thread, and the window that the
    // worker tells about them (null until the layout is ready).
    std::mutex m_PoolJobsLock;
    std::vector<CWString> m_PoolJobTexts;
    std::atomic<plat::HWND> m_PoolWindow{nullptr};
    int64_t m_PoolJobsRewritten = 0;
};

}  // namespace rg_tessur_app
