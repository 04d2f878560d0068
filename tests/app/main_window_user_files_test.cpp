// The main window as a user meets it with real dialogs, drops and boxes: the open dialog finds
// the logs of every IIS version, a drop never lets its source move the user's log away, a box
// about a very long address stays on the screen, and the csv export guards cells that a
// spreadsheet would run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main_window_fixture.h"
#include "platform/system/clipboard.h"

namespace apptest {
namespace {

class MainWindowUserFiles : public MainWindowFixture {
protected:
    // An IIS log as IIS 7 and later write it.
    CWString WriteIisLog(const std::string& name, int lines)
    {
        std::ofstream out(folder_.Path() + "/" + name, std::ios::binary);
        out << "#Software: Microsoft Internet Information Services 8.5\r\n#Version: 1.0\r\n"
               "#Fields: date time s-ip cs-method cs-uri-stem cs-uri-query s-port cs-username c-ip "
               "cs(User-Agent) sc-status sc-substatus sc-win32-status time-taken\r\n";
        for (int i = 0; i < lines; ++i)
            out << "2016-01-06 00:00:0" << i % 10 << " 10.0.0.1 GET /p" << i
                << ".htm - 80 - 1.2.3.4 Mozilla/5.0+(Windows)+Chrome/78.0 200 0 0 15\r\n";
        return folder_.PathOf(name);
    }

    std::string ReadFile(const std::string& name)
    {
        std::ifstream in(folder_.Path() + "/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// The import button's dialog, as it opens, lists the u_ex logs of IIS 7 and later under its
// first file type, besides the ex logs of older versions; choosing one imports it.
TEST_F(MainWindowUserFiles, TheOpenDialogListsTheLogsOfEveryIisVersion)
{
    ASSERT_TRUE(Start());
    WriteIisLog("u_ex160106.log", 7);
    WriteIisLog("ex091107.log", 3);
    WriteLog("access.log", 2);
    plat::SetOpenFileNameHook(nullptr);
    const std::u16string folder(folder_.PathOf("").View());
    std::vector<std::u16string> listed;
    int ticks = 0;
    int settled = 0;
    // Opens the test's folder in the dialog, reads its list until both logs show (the dialog
    // reads folders on a thread) and a few ticks more, or for three seconds at most, then
    // chooses the u_ex log by its name.
    std::function<void()> step = [&] {
        const plat::ShownFileDialog shown = plat::GetOpenFileDialog();
        if (shown.open && shown.folder + u"/" != folder && shown.folder != folder) {
            plat::TypeIntoOpenFileDialog(folder);
        } else if (shown.open) {
            listed = shown.names;
            ++ticks;
            settled += listed.size() >= 2 ? 1 : 0;
        }
        if (!shown.open || (settled < 5 && ticks < 150)) {
            steps_.After(20, step);
            return;
        }
        plat::TypeIntoOpenFileDialog(u"u_ex160106.log");
    };
    steps_.After(20, step);
    Click(Window().ImportButton);
    ASSERT_TRUE(PumpUntil([this] { return !Window().IsImporting() && Window().MainGrid.GetRowCount() > 0; }));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"ex091107.log", u"u_ex160106.log"}));
    EXPECT_EQ(Window().MainGrid.GetRowCount(), 7);
}

// A file manager that proposes a move with its drop gets a copy: the window takes the drop as a
// copy on every window that takes drops, imports the log, and the source has no reason to
// remove it.
TEST_F(MainWindowUserFiles, ADropOfferedAsAMoveIsTakenAsACopy)
{
    ASSERT_TRUE(Start());
    const CWString log = WriteLog("access.log", 12);
    const plat::DropOffer moveProposed{.copy = true, .move = true, .link = true, .proposeMove = true};
    rg_ZhuChuangKouLei& window = Window();
    for (plat::HWND target : {window.ImportButton.GetWindow(), window.MainGrid.GetWindow()}) {
        const plat::DropOutcome outcome =
            plat::SimulateFileDropOffer(target, 20, 20, {std::u16string(log.View())}, moveProposed);
        EXPECT_EQ(outcome.proposed, plat::DropAction::Move);
        EXPECT_EQ(outcome.entered, plat::DropAction::Copy);
        EXPECT_EQ(outcome.dropped, plat::DropAction::Copy);
        ASSERT_TRUE(PumpUntil([&] { return !window.IsImporting() && window.MainGrid.GetRowCount() == 12; }));
    }
    // A source that offers only a move is refused: nothing is imported from it.
    const CWString other = WriteLog("other.log", 5);
    const plat::DropOutcome refused = plat::SimulateFileDropOffer(
        window.MainGrid.GetWindow(), 20, 20, {std::u16string(other.View())}, {.copy = false, .move = true});
    EXPECT_EQ(refused.entered, plat::DropAction::None);
    Pump();
    EXPECT_EQ(window.MainGrid.GetRowCount(), 12);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() + "/access.log"));
}

// A row whose URL is 200,000 characters long, double-clicked when no browser opens it: the
// clipboard holds the whole address, and the real box shows it shortened with a mark and the
// instruction after it, inside the screen with room for its title bar.
TEST_F(MainWindowUserFiles, TheBoxAboutAVeryLongAddressStaysOnTheScreen)
{
    ASSERT_TRUE(Start());
    const std::string path = "/" + std::string(200000, 'a');
    {
        std::ofstream out(folder_.Path() + "/long.log", std::ios::binary);
        out << "10.0.0.1 - - [10/Oct/2023:13:00:01 +0000] \"GET " << path
            << " HTTP/1.1\" 200 10 \"-\" \"Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:121.0) Gecko/20100101 "
               "Firefox/121.0\"\n";
    }
    ASSERT_TRUE(DropOnImportButton(folder_.PathOf("long.log")));
    rg_ZhuChuangKouLei& window = Window();
    window.HomeAddressBox.SetText(u"www.site.test");
    plat::SetShellExecuteHook([](const plat::ShellExecuteCall&) -> intptr_t { return plat::SE_ERR_NOASSOC; });
    plat::SetMessageBoxHook(nullptr);
    std::u16string shown;
    plat::RECT box{};
    plat::RECT area{};
    std::function<void()> look = [&] {
        if (!plat::GetOpenMessageBoxPlacement(&box, &area)) {
            steps_.After(20, look);
            return;
        }
        shown = plat::GetOpenMessageBoxText();
        plat::AnswerOpenMessageBox(plat::IDOK);
    };
    steps_.After(20, look);
    window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, 0, 0);

    const std::u16string url = u"http://www.site.test" + std::u16string(path.begin(), path.end());
    EXPECT_EQ(plat::GetClipboardText(), url);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 20000u);
    EXPECT_EQ(shown.rfind(u"打开失败：http://www.site.test/aaaa", 0), 0u);
    EXPECT_NE(shown.find(u"…"), std::u16string::npos);
    const std::u16string_view instruction = u"已将该地址复制，请手动到浏览器粘贴打开！";
    EXPECT_TRUE(shown.ends_with(instruction));
    EXPECT_GE(box.left, area.left);
    EXPECT_GE(box.top, area.top + 10);
    EXPECT_LE(box.right, area.right);
    EXPECT_LE(box.bottom, area.bottom);
}

// A cell that starts with a tab or a line break, before a formula or not, is exported to csv by
// the export button with the apostrophe that keeps a spreadsheet from running it; the txt export
// keeps it as it stands. The import trims the fields of a log, so the cells are set here.
TEST_F(MainWindowUserFiles, TheCsvExportGuardsCellsStartingWithATabOrLineBreak)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WriteLog("access.log", 5)));
    rg_ZhuChuangKouLei& window = Window();
    const int32_t column = window.Importer.ColumnIndex.ColUrl;
    const std::u16string_view cells[] = {u"\t=HYPERLINK(\"http://evil.test\")", u"\r@SUM(1)", u"\n-1+1", u"\tx",
                                         u"a\t=1"};
    for (int32_t row = 0; row < 5; ++row)
        window.MainGrid.SetCellText(row, column, cells[row]);
    savePath_ = std::u16string(folder_.PathOf("cells.csv").View());
    Click(window.ExportButton);
    Pump();
    const std::string csv = ReadFile("cells.csv");
    savePath_ = std::u16string(folder_.PathOf("cells.txt").View());
    Click(window.ExportButton);
    Pump();
    const std::string txt = ReadFile("cells.txt");
    for (const char* cell : {"\"'\t=HYPERLINK(\"\"http://evil.test\"\")\"", "\"'\r@SUM(1)\"", "\"'\n-1+1\"",
                             "\"'\tx\"", "\"a\t=1\""})
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << "\n" << csv;
    EXPECT_EQ(txt.find("'"), std::string::npos) << txt;
    EXPECT_NE(txt.find(",\r@SUM(1),"), std::string::npos) << txt;
}

}  // namespace
}  // namespace apptest
