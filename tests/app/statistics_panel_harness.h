// A statistics panel in a form over a small main grid of its own, with the input the tests give
// it: clicks on the view and source tabs, on the grid's header and rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/statistics_panel.h"
#include "base/ui_fixture.h"
#include "base/application.h"
#include "base/win_form.h"
#include "bench/windowless_import_host.h"
#include "drawing/dpi_scale.h"
#include "drawing/temporary_icon_cache.h"
#include "engine/log_importer.h"
#include "engine/share_counters.h"
#include "platform/system/clock.h"
#include "platform/window/keys.h"
#include "platform/window/message_loop.h"
#include "platform/window/window.h"
#include "statistics_columns.h"
#include "support/test_input.h"
#include "temporary_folder.h"

namespace apptest {

class StatisticsPanelHarness {
public:
    using Row = std::vector<std::u16string>;

    StatisticsPanelHarness()
    {
        SetTesUiScaleFactorForTesting(1.0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
        AddStatisticsColumns(main, columns);
        rg_tessur_app::SpiderShareCounts.Clear();
    }
    ~StatisticsPanelHarness()
    {
        panel.reset();
        form.reset();
        Pump();
        rg_tessur_app::SpiderShareCounts.Clear();
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    // One log line; the agent is a spider's display name or a browser's raw agent.
    void AddLine(std::u16string_view time, std::u16string_view url, std::u16string_view ip, std::u16string_view agent,
                 std::u16string_view status)
    {
        const std::u16string_view cells[] = {u"1", time, url, u"-", ip, agent, status};
        main.InsertRow(-1, u"", 0, -1, cells, false, false);
    }

    // The lines of a log file, imported as the main window imports them, with their sources.
    void ImportLog(const std::string& path)
    {
        WindowlessImportHost host;
        rg_tessur_app::LogImporter importer(main, host);
        importer.ImportLogFile(Utf8BytesToText(std::string_view(path)));
        columns = importer.ColumnIndex;
    }

    // Creates the form and the panel's window; the panel's ready event computes the hour view.
    void Create(int32_t width = 988, int32_t height = 714)
    {
        form = std::make_unique<CTesWinForm>();
        ASSERT_TRUE(form->Create(nullptr, 40, 40, width + 40, height + 40));
        panel = std::make_unique<rg_tessur_app::rg_JingXiTongJiLei>();
        panel->HistoryPath = folder.PathOf("IP所在地.历史记录");
        panel->SetSources({&main, &columns, [this] { return CWString(home); }, [this] { return importing; }});
        ASSERT_TRUE(panel->CreateIn(*form, 0, 0, width, height, 65535));
        Pump();
    }

    static void Pump() { uitest::PumpMessages(); }

    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& Grid() { return panel->StatsGrid; }

    void ClickViewTab(int32_t tab) { ClickTab(panel->ViewTabs, tab); }
    void ClickSourceTab(int32_t tab) { ClickTab(panel->SourceTabs, tab); }

    // A left click in the middle of a column's header cell.
    void ClickHeader(int32_t column)
    {
        auto& grid = Grid();
        const plat::HWND header = grid.HeaderPanel.GetWindow();
        int32_t left = 0;
        for (int64_t slot = 0; slot < grid.VisibleColumns.GetCount(); ++slot) {
            const int32_t right = grid.VisibleColumnRights.Get(slot);
            if (grid.VisibleColumns.Get(slot) == column) {
                const int32_t x = (left + right) / 2;
                plat::SimulateMouse(header, plat::MouseAction::Move, x, 8, 0);
                // The header takes the column under the mouse as its hot cell on its own time.
                WaitFor([&] { return grid.HotColumn == column; });
                plat::SimulateMouse(header, plat::MouseAction::Press, x, 8, plat::VK_LBUTTON);
                plat::SimulateMouse(header, plat::MouseAction::Release, x, 8, plat::VK_LBUTTON);
                Pump();
                return;
            }
            left = right;
        }
        ADD_FAILURE() << "column " << column << " is not shown";
    }

    // Drags the right border of a shown column's header cell by `by` pixels with the left button,
    // then leaves the header; false when the header never offered the border.
    bool DragColumnBorder(int32_t column, int32_t by)
    {
        auto& grid = Grid();
        const plat::HWND header = grid.HeaderPanel.GetWindow();
        const int32_t x = DrawnRight(column) - 2;
        plat::SimulateMouse(header, plat::MouseAction::Move, x, 8, 0);
        if (!WaitFor([&] { return grid.ResizeColumn == column; }))
            return false;
        const int32_t start = grid.GetColumn(column)->Width;
        plat::SimulateMouse(header, plat::MouseAction::Press, x, 8, plat::VK_LBUTTON);
        plat::SimulateMouse(header, plat::MouseAction::Move, x + by, 8, 0);
        // The grid follows the pointer on its own time.
        const bool followed = WaitFor([&] { return grid.GetColumn(column)->Width != start; });
        plat::SimulateMouse(header, plat::MouseAction::Release, x + by, 8, plat::VK_LBUTTON);
        WaitFor([&] { return !grid.ResizeTimer.IsRunning(); });
        plat::SimulateMouse(grid.BodyPanel.GetWindow(), plat::MouseAction::Move, 40, RowY(Grid().TopRow), 0);
        WaitFor([&] { return !grid.HeaderHoverTimer.IsRunning(); });
        return followed;
    }

    // Pumps messages until the condition holds; false after a second.
    static bool WaitFor(const std::function<bool()>& condition) { return uitest::PumpUntil(condition, 1000); }

    // The middle of a shown row of the grid's body.
    int32_t RowY(int64_t row)
    {
        const int32_t pitch = Grid().RowPitch();
        return static_cast<int32_t>(row - Grid().TopRow) * pitch + pitch / 2;
    }
    void ClickRow(int64_t row, int button)
    {
        const plat::HWND body = Grid().BodyPanel.GetWindow();
        const int32_t y = RowY(row);
        plat::SimulateMouse(body, plat::MouseAction::Move, 40, y - 1, 0);
        plat::SimulateMouse(body, plat::MouseAction::Move, 40, y, 0);
        plat::SimulateMouse(body, plat::MouseAction::Press, 40, y, button);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, button);
        Pump();
    }
    // Press, release and the double-click press of the left button on a row.
    void DoubleClickRow(int64_t row)
    {
        const plat::HWND body = Grid().BodyPanel.GetWindow();
        const int32_t y = RowY(row);
        plat::SimulateMouse(body, plat::MouseAction::Move, 40, y, 0);
        plat::SimulateMouse(body, plat::MouseAction::Press, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::DoubleClick, 40, y, plat::VK_LBUTTON);
        plat::SimulateMouse(body, plat::MouseAction::Release, 40, y, plat::VK_LBUTTON);
        Pump();
    }

    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        for (int64_t r = 0; r < Grid().GetRowCount(); ++r) {
            Row row;
            for (int32_t c = 0; c < Grid().GetColumnCount(); ++c)
                row.emplace_back(Grid().GetCellText(r, c).View());
            rows.push_back(row);
        }
        return rows;
    }
    Row Column(int32_t column)
    {
        Row cells;
        for (int64_t r = 0; r < Grid().GetRowCount(); ++r)
            cells.emplace_back(Grid().GetCellText(r, column).View());
        return cells;
    }
    std::u16string Title(int32_t column) { return std::u16string(Grid().GetColumnTitle(column).View()); }

    // The right edge (grid pixels) of a column as the header last drew it; -1 when not drawn.
    int32_t DrawnRight(int32_t column)
    {
        for (int64_t slot = 0; slot < Grid().VisibleColumns.GetCount(); ++slot) {
            if (Grid().VisibleColumns.Get(slot) == column)
                return Grid().VisibleColumnRights.Get(slot);
        }
        return -1;
    }
    // The texts the last paint shortened in the first shown column. The grid keeps what it last
    // drew in a row slot that a shorter view or a lower body leaves out (no pointer gets its
    // tooltip there).
    std::vector<std::u16string> CutInFirstColumn()
    {
        std::vector<std::u16string> texts;
        const int64_t rowsShown = std::min<int64_t>(Grid().GetRowCount() - Grid().TopRow, Grid().VisibleRowCount);
        for (const auto& [key, text] : Grid().CellTooltips) {
            if ((key >> 16) == 0 && (key & 0xFFFF) < rowsShown)
                texts.emplace_back(text.View());
        }
        return texts;
    }

    testicons::TemporaryIconCache icons;
    TemporaryFolder folder;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang main;
    rg_tessur_app::rg_LieSuoYinLei columns;
    std::u16string home;
    bool importing = false;  // what the panel is told of an import
    std::unique_ptr<CTesWinForm> form;
    std::unique_ptr<rg_tessur_app::rg_JingXiTongJiLei> panel;

private:
    void ClickTab(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelXuanZeGa3& strip, int32_t tab)
    {
        ASSERT_NE(strip.GetTab(tab), nullptr);
        plat::SimulateClick(strip.GetTab(tab)->Face.GetWindow(), 10, 10);
        Pump();
    }
};

}  // namespace apptest
