/*
 * Tests the grid export. GridExportBytes turns a grid into UTF-8 bytes with a byte order mark: txt
 * joins the body cells with commas and no header line, while csv adds a quoted header, doubles
 * inner quotes and puts an apostrophe in front of formula-like cells. IsCsvPath picks the form by
 * extension, and ExportGridToFile runs the save dialog, writes the file, reports through a message
 * box and shows a busy caption on a button. Fill and Bytes build grids and capture their bytes.
 * ExportDialogs answers the dialogs through hooks installed in SetUp and removed in TearDown, and
 * ExportOnScreen compares painted pixels on a shown form.
 */
#include "controls/grid_export.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/value_arrays.h"
#include "base/win_control.h"
#include "controls/grid.h"
#include "drawing/button.h"
#include "drawing/scaled_ui_fixture.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "support/test_input.h"

using namespace rg_KorvelMingLingJi_ChuangKouZuJian;
using Rows = std::vector<std::vector<std::u16string>>;

namespace {

// Adds one 100-wide column per title, then appends each row at the end (-1), passing the cells as
// views into `rows`, which outlives the call.
void Fill(rg_KorvelChaoLieKuang& grid, const std::vector<std::u16string>& titles, const Rows& rows)
{
    for (const auto& title : titles)
        grid.AddColumn(CWString(title), 100, -1);
    for (const auto& row : rows) {
        std::vector<std::u16string_view> cells(row.begin(), row.end());
        grid.InsertRow(-1, u"", 0, -1, cells, false, false);
    }
}

// A null mask and an empty extra text give every column with no prefix. For example, extra u"X"
// with column 1 turns the body cell "/a" into "X/a". The bytes come back as a std::string so
// EXPECT_EQ compares them byte for byte, BOM included.
std::string Bytes(const rg_KorvelChaoLieKuang& grid, bool csv, const rg_tessur_base::rg_LuoJiXingShuZuLei* mask = nullptr,
                  std::u16string_view extra = {}, int32_t extraColumn = -1)
{
    GridExportOptions options;
    options.Csv = csv;
    options.Mask = mask;
    options.ExtraText = extra;
    options.ExtraColumn = extraColumn;
    const CTesMem bytes = GridExportBytes(grid, options);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

// Binary mode keeps each "\r\n" exactly as written, so the file can be compared with Bytes output.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Converts to UTF-8 so message box text and gtest messages can be compared with narrow UTF-8
// literals.
std::string Utf8(std::u16string_view text)
{
    const CTesMem bytes = TextToUtf8Bytes(text);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

// Starts every export, even one with no rows or no columns (see CsvAndTxtForms).
const std::string kBom = "\xEF\xBB\xBF";

// Answers the save dialog and the message box in place of a person.
class ExportDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps concurrent test processes out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("grid_export_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Records the filter the dialog was given; an empty `chosen` answers as a cancel,
        // otherwise the hook fills in the file name.
        plat::SetSaveFileNameHook([this](plat::OpenFileRequest& request) {
            dialogFilter = request.filter;
            if (chosen.empty())
                return false;
            request.fileName = chosen;
            return true;
        });
        // Keeps each message text, in order, and answers OK so the export never waits on a person.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            messages.push_back(Utf8(call.text));
            return plat::IDOK;
        });
    }
    void TearDown() override
    {
        // Hooks are cleared so later tests do not reach a dead fixture through them.
        plat::SetSaveFileNameHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        std::error_code error;
        // Permissions are reset before removal, and errors land in `error` instead of throwing, so
        // cleanup cannot fail the test.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(folder, error);
    }
    void Export(const rg_KorvelChaoLieKuang& grid, CWString& path)
    {
        rg_tessur_base::rg_LuoJiXingShuZuLei everyColumn;
        // No parent window and an empty mask array. `path` is in/out: when it is empty the save
        // dialog is asked, and after a choice it holds the chosen name.
        ExportGridToFile(nullptr, grid, &button, path, 0, everyColumn, 0, 0, 1, CWString(), -1);
    }

    std::filesystem::path folder;
    // Empty means the dialog is cancelled.
    std::u16string chosen;
    std::u16string dialogFilter;
    std::vector<std::string> messages;
    // The button whose caption the export changes and must put back.
    rg_KorvelAnNiu1 button;
};

}  // namespace

TEST(GridExport, CsvAndTxtForms)
{
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"A", u"B"}, {{u"1", u"2"}, {u"3", u"4"}});
    // csv writes a quoted header line and txt does not; lines are joined by "\r\n" with no break
    // after the last.
    EXPECT_EQ(Bytes(grid, true), kBom + "\"A\",\"B\"\r\n\"1\",\"2\"\r\n\"3\",\"4\"");
    EXPECT_EQ(Bytes(grid, false), kBom + "1,2\r\n3,4");
    // Only a final ".csv" extension counts, in any case; "csv" with no dot and "a.csv.txt" do not.
    for (const char16_t* path : {u"a.csv", u"a.CSV", u"/x.y/b.Csv"})
        EXPECT_TRUE(IsCsvPath(path));
    for (const char16_t* path : {u"a.txt", u"a.TXT", u"a.log", u"a", u"a.csv.txt", u"csv"})
        EXPECT_FALSE(IsCsvPath(path));

    rg_KorvelChaoLieKuang empty;
    Fill(empty, {u"A", u"B"}, {});
    // Columns without rows leave csv only its header and txt only the BOM.
    EXPECT_EQ(Bytes(empty, true), kBom + "\"A\",\"B\"");
    EXPECT_EQ(Bytes(empty, false), kBom);
    rg_KorvelChaoLieKuang nothing;
    EXPECT_EQ(Bytes(nothing, true), kBom);
}

TEST(GridExport, MaskExtraTextAndEmptyCells)
{
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"A", u"B", u"C"}, {{u"1", u"/a", u"3"}, {u"4", u"5", u"6"}});
    rg_tessur_base::rg_LuoJiXingShuZuLei mask;
    mask.AppendValues(true, false, true);
    // The mask true,false,true drops column B from the header and from every row.
    EXPECT_EQ(Bytes(grid, true, &mask), kBom + "\"A\",\"C\"\r\n\"1\",\"3\"\r\n\"4\",\"6\"");
    // The extra text goes in front of each body cell of column 1, not in front of the header "B".
    EXPECT_EQ(Bytes(grid, false, nullptr, u"X", 1), kBom + "1,X/a,3\r\n4,X5,6");
    // A quote in the extra text is doubled like a quote in a cell.
    EXPECT_EQ(Bytes(grid, true, nullptr, u"X\"", 1),
              kBom + "\"A\",\"B\",\"C\"\r\n\"1\",\"X\"\"/a\",\"3\"\r\n\"4\",\"X\"\"5\",\"6\"");

    // Rows whose cells are empty still take their line.
    rg_KorvelChaoLieKuang sparse;
    Fill(sparse, {u"A"}, {{u""}, {u""}, {u"x"}, {u""}});
    // Rows "", "", "x", "" joined by "\r\n" give "\r\n\r\nx\r\n"; the empty last row leaves the
    // trailing break.
    EXPECT_EQ(Bytes(sparse, false), kBom + "\r\n\r\nx\r\n");
    EXPECT_EQ(Bytes(sparse, true), kBom + "\"A\"\r\n\"\"\r\n\"\"\r\n\"x\"\r\n\"\"");
}

// A row whose empty cells are stored as runs and whose cells are bare exports as the row whose
// cells are stored one by one with their colours (attributes are not exported), also where a
// cell behind a run reads as a formula, where a number stands in front of a run, and where a
// prefix chooser reads the cell in front of one.
TEST(GridExport, RunsOfEmptyCellsExportAsTheirCells)
{
    // Twelve cells against fourteen columns; the cells past the end export as empty.
    std::vector<std::u16string_view> cells{u"-5", u"", u"", u"", u"", u"", u"=b", u"", u"", u"", u"", u"c"};
    auto grid = [&](bool runs) {
        auto made = std::make_unique<rg_KorvelChaoLieKuang>();
        for (int c = 0; c < 14; ++c)
            made->AddColumn(CWString(c), 100, -1);
        // With runs the row gets -1 and false; the plain row gets 9 and true. The third row
        // argument is what shows as the first field, "1" or "2".
        made->InsertRow(-1, u"1", 0, runs ? -1 : 9, cells, !runs, true);
        made->InsertRow(-1, u"2", 0, runs ? -1 : 9, std::span(cells).first(7), !runs, true);
        return made;
    };
    const auto withRuns = grid(true);
    const auto plain = grid(false);
    // Proves the two grids really store the row differently, so the equal exports below mean
    // something.
    ASSERT_LT(withRuns->RowList[0].Size(), plain->RowList[0].Size());
    rg_tessur_base::rg_LuoJiXingShuZuLei mask;
    for (int c = 0; c < 14; ++c)
        mask.Append(c % 3 != 1);
    GridExportOptions chooser;
    chooser.ExtraColumn = 1;
    std::vector<std::u16string> seen;
    // Returns "p" for every cell of column 1 and records what it was shown.
    chooser.ExtraPrefix = [&seen](int64_t, std::u16string_view cell) {
        seen.emplace_back(cell);
        return std::u16string_view(u"p");
    };
    auto chosen = [&](const rg_KorvelChaoLieKuang& g) {
        const CTesMem bytes = GridExportBytes(g, chooser);
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
    };
    for (const bool csv : {false, true}) {
        EXPECT_EQ(Bytes(*withRuns, csv), Bytes(*plain, csv));
        EXPECT_EQ(Bytes(*withRuns, csv, &mask, u"x", 7), Bytes(*plain, csv, &mask, u"x", 7));
        chooser.Csv = csv;
        EXPECT_EQ(chosen(*withRuns), chosen(*plain));
    }
    // Two rows, two grids and two formats call the chooser eight times, and each time column 1
    // holds "-5".
    EXPECT_EQ(seen, std::vector<std::u16string>(8, u"-5"));
    // Row 2's seven cells are padded with six empty fields up to the fourteen columns.
    EXPECT_EQ(Bytes(*withRuns, false), "\xEF\xBB\xBF" "1,-5,,,,,,=b,,,,,c,\r\n2,-5,,,,,,=b,,,,,,");
    EXPECT_EQ(Bytes(*withRuns, true).substr(0, 60).find("'-5"), std::string::npos);
}

// In csv a cell that a spreadsheet would run as a formula gets an apostrophe in front, so that
// it is read as text; numbers with a sign and a lone sign stay as they are. txt is unchanged.
TEST(GridExport, CsvMarksCellsThatWouldRunAsFormulas)
{
    struct Case {
        std::u16string cell;
        // The expected field includes its surrounding quotes and the apostrophe guard.
        std::string csv;  // the cell as csv writes it, quotes included
    };
    const Case cases[] = {
        {u"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {u"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {u"@SUM(A1)", "\"'@SUM(A1)\""},
        {u"+1+1", "\"'+1+1\""},
        {u"-2+3", "\"'-2+3\""},
        {u"-A1", "\"'-A1\""},
        {u"+", "\"+\""},
        {u"-", "\"-\""},
        {u"-5", "\"-5\""},
        {u"+12.5", "\"+12.5\""},
        {u"-0.5%", "\"-0.5%\""},
        {u"-1.2.3", "\"'-1.2.3\""},
        // A spreadsheet skips a leading tab or line break and runs the formula behind it.
        {u"\t=1+1", "\"'\t=1+1\""},
        {u"\r=1+1", "\"'\r=1+1\""},
        {u"\n@SUM(A1)", "\"'\n@SUM(A1)\""},
        {u"\r\n-A1", "\"'\r\n-A1\""},
        {u"\tx", "\"'\tx\""},
        {u"x\t=1", "\"x\t=1\""},
        {u"a=b", "\"a=b\""},
        {u" =1", "\" =1\""},
        {u"Mozilla/5.0", "\"Mozilla/5.0\""},
        {u"", "\"\""},
    };
    // One single-cell grid per case; txt must give the cell's raw UTF-8 with no guard.
    for (const Case& c : cases) {
        rg_KorvelChaoLieKuang grid;
        Fill(grid, {u"A"}, {{c.cell}});
        EXPECT_EQ(Bytes(grid, true), kBom + "\"A\"\r\n" + c.csv) << Utf8(c.cell);
        EXPECT_EQ(Bytes(grid, false), kBom + Utf8(c.cell)) << Utf8(c.cell);
    }

    // The text written in front of a column's cells counts as the cell's start.
    rg_KorvelChaoLieKuang grid;
    // The header "=T" is guarded on its own in every case below, since the prefix goes only in
    // front of body cells.
    Fill(grid, {u"=T", u"B"}, {{u"1", u"=2"}, {u"x", u"5"}});
    // "-" before "=2" gives "-=2", which is guarded, while "-" before "5" gives the number "-5",
    // which is not.
    EXPECT_EQ(Bytes(grid, true, nullptr, u"-", 1), kBom + "\"'=T\",\"B\"\r\n\"1\",\"'-=2\"\r\n\"x\",\"-5\"");
    EXPECT_EQ(Bytes(grid, true, nullptr, u"=", 0), kBom + "\"'=T\",\"B\"\r\n\"'=1\",\"'=2\"\r\n\"'=x\",\"5\"");
    // A tab prefix makes every body cell of column 1 start with a tab, so each one is guarded.
    EXPECT_EQ(Bytes(grid, true, nullptr, u"\t", 1), kBom + "\"'=T\",\"B\"\r\n\"1\",\"'\t=2\"\r\n\"x\",\"'\t5\"");
    // txt writes the prefixed cell unguarded.
    EXPECT_EQ(Bytes(grid, false, nullptr, u"-", 1), kBom + "1,-=2\r\nx,-5");
}

// A prefix chooser picks the text in front of each cell of its column in place of the extra
// text: it sees each row's index and the cell's text, and csv quotes both like any cell.
TEST(GridExport, APrefixChooserPicksTheTextInFrontOfEachCell)
{
    rg_KorvelChaoLieKuang grid;
    // U+0201 exercises a two-byte UTF-8 character in a cell the chooser sees.
    Fill(grid, {u"A", u"B", u"C"}, {{u"total", u"x", u"y"}, {u"/a", u"\u0201b", u"3"}, {u"c\"d", u"", u"6"}});
    std::vector<std::pair<int64_t, std::u16string>> seen;
    GridExportOptions options;
    options.ExtraText = u"never";
    options.ExtraColumn = 1;
    // Row 0 gets an empty view, which puts no prefix in front and does not fall back to "never".
    options.ExtraPrefix = [&seen](int64_t row, std::u16string_view cell) {
        seen.emplace_back(row, cell);
        return row == 0 ? std::u16string_view() : std::u16string_view(u"s\"/");
    };
    CTesMem bytes = GridExportBytes(grid, options);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize())),
              kBom + "total,x,y\r\n/a,s\"/\xC8\x81" + "b,3\r\nc\"d,s\"/,6");
    // The chooser sees the row index and the column-1 text, also when that text is empty.
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, std::u16string>>{{0, u"x"}, {1, u"\u0201b"}, {2, u""}}));
    options.Csv = true;
    bytes = GridExportBytes(grid, options);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize())),
              kBom + "\"A\",\"B\",\"C\"\r\n\"total\",\"x\",\"y\"\r\n\"/a\",\"s\"\"/\xC8\x81" +
                  "b\",\"3\"\r\n\"c\"\"d\",\"s\"\"/\",\"6\"");
}

TEST(GridExport, CsvReadsBackCellForCellWithAStrictReader)
{
    // Without python3 and its csv module there is no reader to check against.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is missing";
    // The cells hold quotes, commas, CRLF inside a cell, CJK text and a lone "\n".
    const Rows rows = {{u"say \"hi\"", u"a,b", u"line\r\nbreak"},
                       {u"中文\u0201", u"", u"Mozilla/5.0 (compatible; \"x\", y)"},
                       {u"\"", u",", u"\n"}};
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"t\"1", u"t,2", u"t3"}, rows);
    const std::string path = (std::filesystem::temp_directory_path() / ("grid_export_strict_" + std::to_string(::getpid()) + ".csv")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << Bytes(grid, true);
    }
    // The strict reader fails on any stray quote; every cell comes back as one line of JSON.
    const std::string command =
        "python3 -c 'import csv,json,sys\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\") as f:\n"
        "    for row in csv.reader(f, strict=True): print(json.dumps(row))' " + path;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads the pipe in chunks until fread returns 0 at end of output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // A nonzero status means the reader raised, for example on a stray quote.
    EXPECT_EQ(::pclose(pipe), 0);
    std::remove(path.c_str());
    EXPECT_EQ(output,
              "[\"t\\\"1\", \"t,2\", \"t3\"]\n"
              "[\"say \\\"hi\\\"\", \"a,b\", \"line\\r\\nbreak\"]\n"
              "[\"\\u4e2d\\u6587\\u0201\", \"\", \"Mozilla/5.0 (compatible; \\\"x\\\", y)\"]\n"
              "[\"\\\"\", \",\", \"'\\n\"]\n");  // a line break first carries the guard
}

TEST_F(ExportDialogs, ChosenFileIsWrittenAndReported)
{
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"A", u"B"}, {{u"1", u"2"}});
    button.SetText(u"导出");
    CWString path;
    // The hook cancels because `chosen` is empty.
    Export(grid, path);  // cancelled: nothing written, nothing shown
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialogFilter, u"txt文件|*.txt|csv文件|*.csv");

    const std::string file = (folder / "out.csv").string();
    // The .csv extension makes the export take the csv form.
    chosen = Utf8BytesToText(std::string_view(file)).View();
    Export(grid, path);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(ReadFile(file), kBom + "\"A\",\"B\"\r\n\"1\",\"2\"");
    ASSERT_EQ(messages.size(), 1u);
    // rfind(…, 0) == 0 tests that the message starts with the text.
    EXPECT_EQ(messages[0].rfind("导出完成！用时 ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("\r\n" + file), std::string::npos);
    EXPECT_EQ(button.GetText(), u"导出");
}

TEST_F(ExportDialogs, FailedWriteIsReportedAndKeepsTheOldFile)
{
    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"A"}, {{u"1"}});
    const std::string file = (folder / "locked.txt").string();
    {
        std::ofstream out(file);
        out << "old";
    }
    ::chmod(file.c_str(), 0444);
    // A non-empty path skips the save dialog.
    CWString path = Utf8BytesToText(std::string_view(file));
    Export(grid, path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("导出失败！\r\n" + file + "\r\n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("没有写入权限"), std::string::npos) << messages[0];
    // The failed write must leave the earlier content in place.
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(button.GetText(), u"导出");

    // A folder in place of the file.
    messages.clear();
    CWString folderPath = Utf8BytesToText(std::string_view(folder.string()));
    Export(grid, folderPath);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("导出失败！", 0), 0u) << messages[0];
}

namespace {

// A real button on a shown form and the message box answered: what the screen shows while a
// file is made.
class ExportOnScreen : public uitest::ScaledUiFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so form_ exists before anything is created on it.
        ScaledUiFixture::SetUp();
        plat::SetMessageBoxHook([](const plat::MessageBoxCall&) { return plat::IDOK; });
        folder = std::filesystem::temp_directory_path() / ("grid_export_screen_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        // Torn down in reverse of SetUp.
        ScaledUiFixture::TearDown();
    }

    std::filesystem::path folder;
};

}  // namespace

// A big grid takes seconds to write: the button must show "导出中" on the screen, painted, before
// the rows are read for the file, not only in its caption.
TEST_F(ExportOnScreen, TheButtonIsPaintedWithItsBusyCaptionBeforeTheRowsAreRead)
{
    rg_KorvelAnNiu1 button;
    button.Caption = CWString(u"导出");
    ASSERT_TRUE(button.CreateIn(*form_, 10, 10, 160, 40));
    // Pumping after each SetText lets the caption be painted before the pixels are read.
    Pump();
    const plat::HWND face = button.Face.GetWindow();
    const plat::ShownPixels idle = plat::GetShownPixels(face);
    ASSERT_GT(idle.width, 0);
    button.SetText(u"导出中");
    Pump();
    const plat::ShownPixels busy = plat::GetShownPixels(face);
    button.SetText(u"导出");
    Pump();
    // Proves the busy caption changes the pixels and that restoring it gives the idle image back;
    // otherwise the comparison below would prove nothing.
    ASSERT_NE(busy, idle);
    ASSERT_EQ(plat::GetShownPixels(face), idle);

    rg_KorvelChaoLieKuang grid;
    Fill(grid, {u"A", u"B"}, {{u"1", u"2"}, {u"3", u"4"}});
    CWString path = Utf8BytesToText(std::string_view((folder / "out.txt").string()));
    std::vector<plat::ShownPixels> whileRead;
    rg_tessur_base::rg_LuoJiXingShuZuLei everyColumn;
    // Extra column 0 with a chooser that is called once per row while rows are read; it samples
    // the button's pixels at that moment and adds no text.
    ExportGridToFile(form_.get(), grid, &button, path, 0, everyColumn, 0, 0, 1, CWString(), 0,
                     [&](int64_t, std::u16string_view) {
                         whileRead.push_back(plat::GetShownPixels(face));
                         return std::u16string_view();
                     });
    // Two rows give two calls; the first must already show the busy caption.
    ASSERT_EQ(whileRead.size(), 2u);
    EXPECT_EQ(whileRead[0], busy);
    // The .txt path gives the txt form, with no header.
    EXPECT_EQ(ReadFile((folder / "out.txt").string()), kBom + "1,2\r\n3,4");
    EXPECT_EQ(button.GetText(), u"导出");
}
