// The main window's copy: its form, its components and the import's record; not its work.
#include <mutex>

#include "app/main_window.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"
#include "base/child_controls.h"
#include "base/message_pump.h"

int TesAssign(rg_tessur_app::rg_ZhuChuangKouLei& target, const CTesObject& source)
{
    if (target.m_Work > 0)
        return 0;
    return TesAssign<rg_tessur_app::rg_ZhuChuangKouLei>(target, source);
}

namespace rg_tessur_app {

rg_ZhuChuangKouLei::rg_ZhuChuangKouLei(const rg_ZhuChuangKouLei& other) : rg_ZhuChuangKouLei()
{
    TakeSettings(other);
}

rg_ZhuChuangKouLei& rg_ZhuChuangKouLei::operator=(const rg_ZhuChuangKouLei& other)
{
    TakeSettings(other);
    return *this;
}

void rg_ZhuChuangKouLei::TakeSettings(const CTesWinControl& other)
{
    // A running import, sort or export reads and writes the rows, the captions and the import's
    // record between its looks at the message queue.
    if (m_Work > 0)
        return;
    CTesWinForm::TakeSettings(other);
    if (const auto* window = dynamic_cast<const rg_ZhuChuangKouLei*>(&other))
        CopyFrom(*window);
}

template <class Self>
auto rg_ZhuChuangKouLei::ComponentsOf(Self& self)
{
    return ChildList(self.ImportButton, self.ChartButton, self.MainGrid, self.BrandStrip, self.HomeAddressBox,
                     self.ExportButton, self.StatisticsButton, self.SpiderPie, self.BrowserPie);
}

void rg_ZhuChuangKouLei::CopyFrom(const rg_ZhuChuangKouLei& other)
{
    if (this == &other || m_Work > 0)
        return;
    // The components lay out and paint what they take: no input may run in between.
    const MessagePumpPause pause;
    // The captions tell what this window shows and runs: while it has a window they stay its own,
    // as its pies and panel keep their visibility.
    const CWString ownCaptions[] = {ImportButton.GetText(), ChartButton.GetText(), StatisticsButton.GetText()};
    const auto mine = ComponentsOf(*this);
    const auto theirs = ComponentsOf(other);
    TakeChildSettings(mine, theirs);
    // The strip's right end is bounded by the home-address box of its own window.
    if (CTesWinControl* limit = CounterpartOf(other.BrandStrip.RightLimitControl, mine, theirs))
        BrandStrip.RightLimitControl = limit;
    if (HasWindow()) {
        ImportButton.SetText(ownCaptions[0].View());
        ChartButton.SetText(ownCaptions[1].View());
        StatisticsButton.SetText(ownCaptions[2].View());
    } else if (other.m_Work > 0) {
        // The work running in the other window is that window's: this one offers a new import,
        // and its grid draws, which that work had switched off for its own.
        if (other.IsImporting())
            ImportButton.SetText(kImportIdle);
        MainGrid.RedrawEnabled = 1;
    }

    Importer.StopFlag = other.Importer.StopFlag;
    Importer.ColumnIndex = other.Importer.ColumnIndex;
    Importer.FormatCode = other.Importer.FormatCode;
    Importer.VariantCode = other.Importer.VariantCode;
    Importer.RequestPosition = other.Importer.RequestPosition;
    {
        // The waiting jobs, not the workers: how many run belongs to this window's life. The job
        // lock keeps this pool's workers from seeing the other's count in between.
        std::lock_guard guard(rg_KorvelXianChengChiLei::JobLock());
        const int32_t workers = ThreadPool.GetTargetCount();
        ThreadPool = other.ThreadPool;
        ThreadPool.SetTargetCount(workers);
    }

    // After the rows and the import's record: a panel on show counts what this window holds now
    // (the other may have imported another log since it last showed its panel).
    if (other.m_StatisticsPanel) {
        if (!m_StatisticsPanel)
            m_StatisticsPanel = MakeStatisticsPanel(*this);
        if (m_StatisticsPanel)
            m_StatisticsPanel->Component().TakeSettings(other.m_StatisticsPanel->Component());
    } else if (m_StatisticsPanel && !m_StatisticsPanel->Component().HasWindow()) {
        m_StatisticsPanel->Component().TakeSettings(rg_JingXiTongJiLei());
    }
    if (!HasWindow())
        return;
    MeasureOwnWindows();
    // A panel on show that had nothing to take counts the rows this window took.
    if (!other.m_StatisticsPanel && IsStatisticsShown())
        m_StatisticsPanel->ComputeStatistics(-1);
}

}  // namespace rg_tessur_app
