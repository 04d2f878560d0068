// A grid window of the main grid's size (1246 × 720 design pixels at the UI scale) in a form of its
// own, into which a bench program imports a log as the main window does.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/convert.h"
#include "base/win_form.h"
#include "bench/sheets/sheet_session.h"
#include "bench/windowless_import_host.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"
#include "engine/log_importer.h"

// The first column whose title starts with the text; -1 when none does.
inline int32_t ColumnTitled(const rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid,
                            std::u16string_view start)
{
    for (int32_t c = 0; c < grid.GetColumnCount(); ++c) {
        if (grid.GetColumnTitle(c).View().starts_with(start))
            return c;
    }
    return -1;
}

class BenchGridWindow {
public:
    explicit BenchGridWindow(std::u16string_view title)
    {
        Form.SetText(title);
        Form.Create(nullptr, 0, 0, Width + 40, Height + 60);
        Grid.CreateIn(Form, 0, 0, Width, Height);
        PumpSheetMessages();
    }

    // Imports the log and fits the columns, as the main window does when an import ends.
    void ImportLog(const char* file)
    {
        m_Importer.ImportLogFile(Utf8BytesToText(std::string_view(file)));
        Grid.AutoFitColumns(0, 0.6, 0.6, 0);
        PumpSheetMessages();
    }

    const int Width = rg_Korvel_MingLingJi::ScaleForDpi(1246);
    const int Height = rg_Korvel_MingLingJi::ScaleForDpi(720);
    CTesWinForm Form;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang Grid;

private:
    WindowlessImportHost m_Host;
    rg_tessur_app::LogImporter m_Importer {Grid, m_Host};
};
