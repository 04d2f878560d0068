// The stream form of the main window.
#include "app/main_window.h"
#include "app/statistics_panel.h"
#include "app/statistics_panel_seam.h"
#include "base/stream_transfer.h"

namespace rg_tessur_app {

namespace {

// Save and Load both transfer this many kReserved32 values after the importer's fields, so a
// stream written with one count cannot be read with another.
constexpr int kExpressionCount = 7;

}  // namespace

// Writes the components, the panel and the importer in the order Load reads them, so this order is
// the stream's format.
bool rg_ZhuChuangKouLei::Save(OutStream& stream) const
{
    // The token is cast to uint64_t, so the field has one fixed width in the stream.
    TransferFields(stream, ImportButton, ChartButton, MainGrid, BrandStrip, HomeAddressBox, ExportButton,
                   StatisticsButton, static_cast<uint64_t>(GdiplusToken), SpiderPie, BrowserPie);
    // Without a panel, a default rg_JingXiTongJiLei is written in its place, so the stream always
    // holds a panel record and the importer's fields follow it.
    if (m_StatisticsPanel)
        m_StatisticsPanel->Component().Save(stream);
    else
        rg_JingXiTongJiLei().Save(stream);
    TransferFields(stream, Importer.StopFlag, Importer.ColumnIndex, ThreadPool, Importer.FormatCode,
                   Importer.VariantCode, Importer.RequestPosition);
    for (int i = 0; i < kExpressionCount; ++i)
        Transfer(stream, kReserved32);
    // Only the stream's state after every transfer is reported, so one failed write anywhere gives
    // false.
    return stream.IsGood();
}

bool rg_ZhuChuangKouLei::Load(InStream& stream)
{
    // The stored token is read only to move past it; GdiplusToken keeps its own value.
    uint64_t token = 0;
    TransferFields(stream, ImportButton, ChartButton, MainGrid, BrandStrip, HomeAddressBox, ExportButton,
                   StatisticsButton, token, SpiderPie, BrowserPie);
    // The token belongs to the GDI+ start-up of this process; a loaded one is not.
    if (!m_StatisticsPanel)
        m_StatisticsPanel = MakeStatisticsPanel(*this);
    // If MakeStatisticsPanel gave nothing, a temporary panel takes up the panel record, so the
    // importer's fields are still read from their place.
    if (m_StatisticsPanel)
        m_StatisticsPanel->Component().Load(stream);
    else
        rg_JingXiTongJiLei().Load(stream);
    TransferFields(stream, Importer.StopFlag, Importer.ColumnIndex, ThreadPool, Importer.FormatCode,
                   Importer.VariantCode, Importer.RequestPosition);
    for (int i = 0; i < kExpressionCount; ++i)
        Transfer(stream, kReserved32);
    return stream.IsGood();
}

}  // namespace rg_tessur_app
