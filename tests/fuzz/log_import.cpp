// The log import from a file: charset detection, the reading in pieces, header and layout
// detection, both tokenizer routes and the rows of the main grid. The first byte chooses how
// small the pieces are, so that lines and multi-byte characters are cut everywhere.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/wstring.h"
#include "controls/grid.h"
#include "engine/log_importer.h"
#include "fuzz_application.h"

namespace {

// The import's window work answered by nothing: no dialog, no message box, no pumping.
class SilentImportHost : public rg_tessur_app::ImportHost {
public:
    CWString GetImportButtonText() override { return CWString(std::u16string_view(m_Caption)); }
    void SetImportButtonText(std::u16string_view caption) override { m_Caption = caption; }
    void SaveSettings() override {}
    bool ChooseLogFile(std::u16string_view, std::u16string_view, CWString&) override { return false; }
    void ShowTitleHint(std::u16string_view) override {}
    void ShowInformation(std::u16string_view) override {}
    void PumpMessages() override {}
    void FitGridColumns() override {}
    void RedrawSharePies() override {}
    void RefreshStatistics() override {}

private:
    std::u16string m_Caption = u"导入日志开始分析(可拖入日志)";
};

// One file per process, removed at exit. The path is never destroyed, so that the exit
// handler can still read it.
const std::string& LogPath()
{
    static const std::string& path = *new std::string(
        (std::filesystem::temp_directory_path() /
         ("loganalyser-fuzz-" + std::to_string(::getpid()) + ".log"))
            .string());
    static const bool removedAtExit = [] {
        return std::atexit([] { std::filesystem::remove(path); }) == 0;
    }();
    (void)removedAtExit;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int64_t readSize = 1 + input.TakeByte() % 64;
    const std::string_view log = input.TakeRest();
    std::ofstream(LogPath(), std::ios::binary | std::ios::trunc)
        .write(log.data(), static_cast<std::streamsize>(log.size()));

    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang grid;
    SilentImportHost host;
    rg_tessur_app::LogImporter importer(grid, host);
    importer.SetReadSize(readSize);
    const std::string& path = LogPath();
    importer.ImportLogFile(CWString(std::u16string(path.begin(), path.end())));
    // Every row has a cell for every column.
    for (int64_t row = 0; row < grid.GetRowCount(); ++row)
        for (int32_t column = 0; column < grid.GetColumnCount(); ++column)
            (void)grid.GetCellText(row, column);
    return 0;
}
