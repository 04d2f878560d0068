/*
 * Drives OnStatisticsDoubleClick on a small statistics grid beside a four-column main grid, with
 * message boxes and shell opens captured instead of shown. DoubleClick builds the panel target and
 * the window sources from the fixture's fields on each call. URL rows open an address under the
 * home address, or ask for one. Status rows open a read-only, deduplicated URL list in the global
 * input box. ShowList schedules a step that reads the box while it is open and then closes it.
 */
#include "app/statistics_double_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/input_box.h"
#include "drawing/scaled_ui_fixture.h"
#include "foundation/ini_file.h"
#include "platform/system/message_box.h"
#include "platform/system/shell.h"
#include "platform/window/window.h"
#include "timed_steps.h"

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_Korvel_MingLingJi::GlobalInputBox;
using rg_tessur_app::IpLocationCacheMap;
using rg_tessur_app::IpQueryTarget;
using rg_tessur_app::MainWindowSources;
using rg_tessur_app::OnStatisticsDoubleClick;
using rg_tessur_app::rg_LieSuoYinLei;

namespace {

using Texts = std::vector<std::u16string>;

// Rows given an attribute, such as the total rows with 255, also pass true as the flag argument;
// plain rows pass -1 and false.
void AddRow(rg_KorvelChaoLieKuang& grid, const std::vector<std::u16string_view>& cells, int32_t attribute = -1)
{
    grid.InsertRow(-1, u"", 0, attribute, cells, attribute != -1, false);
}

class StatisticsDoubleClick : public uitest::ScaledUiFixture {
protected:
    void SetUp() override
    {
        ScaledUiFixture::SetUp();
        GlobalInputBox().SetSettings(&settings_);
        // Records each message as "text / caption" and answers OK, so tests compare whole strings
        // without any box appearing.
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            messages_.push_back(call.text + u" / " + call.caption);
            return plat::IDOK;
        });
        // Records the file that would be opened; nothing is launched.
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return 42;
        });
        // The main grid: row number, URL, query, status.
        for (const char16_t* title : {u"序号", u"URL", u"参数", u"状态"})
            main_.AddColumn(CWString(title), 100, -1);
        // These indices follow the order of the titles added just above.
        columns_.ColRowNumber = 0;
        columns_.ColUrl = 1;
        columns_.ColUrlQuery = 2;
        columns_.ColStatus = 3;
    }
    void TearDown() override
    {
        // Closes an input box that a failing test left open, before the hooks are removed.
        if (GlobalInputBox().HasWindow())
            GlobalInputBox().DestroyWindow();
        GlobalInputBox().SetSettings(nullptr);
        plat::SetMessageBoxHook(nullptr);
        plat::SetShellExecuteHook(nullptr);
        ScaledUiFixture::TearDown();
    }

    void DoubleClick(int32_t view, int64_t row, std::u16string_view home)
    {
        // Rebuilt on each call from the fixture's fields, so any state those fields keep carries
        // over between double clicks within one test.
        IpQueryTarget panel{stats_, cache_, queryAllRunning_, gridRebuilt_, computations_, computations_, {}, {}, nullptr};
        const MainWindowSources sources{CWString(home), main_, columns_};
        OnStatisticsDoubleClick(panel, sources, view, row);
    }

    void FillUrlView()
    {
        for (const char16_t* title : {u"URL", u"访问次数", u"独立IP数"})
            stats_.AddColumn(CWString(title), 200, -1);
        // The total row is row 0; the data rows are 1 and 2.
        AddRow(stats_, {u"全部URL(2)", u"3", u"2"}, 255);
        AddRow(stats_, {u"/a.htm?x=1", u"2", u"1"});
        AddRow(stats_, {u"/b.htm", u"1", u"1"});
    }

    void FillStatusView()
    {
        for (const char16_t* title : {u"状态码", u"访问次数", u"状态描述（双击显示该状态下的URL列表）"})
            stats_.AddColumn(CWString(title), 200, -1);
        AddRow(stats_, {u"全部状态(2)", u"6", u"双击下面状态显示对应URL列表"}, 255);
        AddRow(stats_, {u"200", u"1 (16.67%)", u"访问正常(OK)"});
        AddRow(stats_, {u"404", u"5 (83.33%)", u"该文档已经不存在(Not Found)"});
        // Four lines have a status of exactly 404. /a.htm appears twice, once with query "-" and
        // once with an empty query, and neither adds a query. /b.htm?x=1 also appears twice. So
        // the deduplicated list holds two entries. "4040" and " 404" are different texts.
        const std::vector<std::vector<std::u16string_view>> lines = {
            {u"1", u"/a.htm", u"-", u"404"},  {u"2", u"/a.htm", u"", u"404"},   {u"3", u"/b.htm", u"x=1", u"404"},
            {u"4", u"/c.htm", u"-", u"200"},  {u"5", u"/b.htm", u"x=1", u"404"}, {u"6", u"/d.htm", u"", u"4040"},
            {u"7", u"/e.htm", u"", u" 404"},
        };
        for (const auto& line : lines)
            AddRow(main_, line);
    }

    // Double-clicks a status row and notes what the input box shows and what the row says meanwhile.
    void ShowList(int64_t row, std::u16string_view home)
    {
        // Queued before the double click because the list box stays open while
        // OnStatisticsDoubleClick runs. Only this step sees the box, and destroying it is what
        // lets the double click return.
        steps_.After(20, [this, row] {
            shownTitle_ = plat::GetWindowText(GlobalInputBox().GetWindow());
            shownContent_ = std::u16string(GlobalInputBox().TextArea.GetText().View());
            readOnly_ = GlobalInputBox().TextArea.IsReadOnly();
            progress_ = std::u16string(stats_.GetCellText(row, 2).View());
            if (whileShown_)
                whileShown_();
            GlobalInputBox().DestroyWindow();
        });
        DoubleClick(rg_tessur_app::kViewByStatus, row, home);
    }

    rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei settings_;
    rg_KorvelChaoLieKuang main_;
    rg_KorvelChaoLieKuang stats_;
    rg_LieSuoYinLei columns_;
    IpLocationCacheMap cache_;
    int32_t queryAllRunning_ = 0;
    int32_t gridRebuilt_ = 1;
    int64_t computations_ = 1;
    apptest::TimedSteps steps_;
    Texts messages_;
    Texts opened_;
    // This text stays in place, and shows in a failure, when the step never ran.
    std::u16string shownTitle_ = u"<none>";
    std::u16string shownContent_;
    std::u16string progress_;
    bool readOnly_ = false;
    std::function<void()> whileShown_;
};

}  // namespace

TEST_F(StatisticsDoubleClick, UrlOpensUnderTheHomeAddress)
{
    FillUrlView();
    struct Case {
        std::u16string_view home;
        int64_t row;
        std::u16string_view opened;
    };
    const Case cases[] = {
        {u"example.com/", 1, u"http://example.com/a.htm?x=1"},
        {u"https://site.cn", 2, u"https://site.cn/b.htm"},
        {u"//site.cn/", 2, u"https://site.cn/b.htm"},
        {u"example.com/", 0, u"http://example.com"},  // the total row: the site itself
        {u"example.com", 3, u""},                      // no such row
    };
    for (const Case& c : cases) {
        opened_.clear();
        DoubleClick(rg_tessur_app::kViewByUrl, c.row, c.home);
        EXPECT_EQ(opened_, c.opened.empty() ? Texts{} : Texts{std::u16string(c.opened)}) << c.row;
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(StatisticsDoubleClick, UrlWithoutHomeAddressAsksForOne)
{
    FillUrlView();
    // Blanks alone are no home address either, as in the main grid.
    for (std::u16string_view home : {u"", u"   "}) {
        messages_.clear();
        DoubleClick(rg_tessur_app::kViewByUrl, 1, home);
        EXPECT_TRUE(opened_.empty());
        // The hook joins the message text and its caption.
        EXPECT_EQ(messages_, Texts{u"请在右上角输入你的网站首页地址才能双击打开URL！ / 信息:"});
    }
}

TEST_F(StatisticsDoubleClick, StatusListShowsEachUrlOfTheStatusOnce)
{
    FillStatusView();
    struct Case {
        std::u16string_view home;
        std::u16string_view content;
    };
    const Case cases[] = {
        {u"http://example.com/", u"http://example.com/a.htm\r\nhttp://example.com/b.htm?x=1"},
        {u"example.com", u"http://example.com/a.htm\r\nhttp://example.com/b.htm?x=1"},
        {u"", u"/a.htm\r\n/b.htm?x=1"},
    };
    // Every case uses row 2 (404). While the box is open, that row's description column holds a
    // progress text; afterwards it returns to the status description.
    for (const Case& c : cases) {
        ShowList(2, c.home);
        EXPECT_EQ(shownTitle_, u"状态码404的URL列表 (已去重)");
        EXPECT_EQ(shownContent_, c.content);
        EXPECT_TRUE(readOnly_);
        EXPECT_EQ(progress_, u"正在显示..");
        EXPECT_EQ(stats_.GetCellText(2, 2).View(), u"该文档已经不存在(Not Found)");
    }
    EXPECT_TRUE(messages_.empty());
}

// The list holds the lines whose status cell is the row's status text exactly: a cell that is
// no number ("-", empty) is listed under no status, not under the 0 the view counts it as, and
// blanks or other digits around a status make another text.
TEST_F(StatisticsDoubleClick, StatusListTakesTheCellsThatAreTheStatusExactly)
{
    for (const char16_t* title : {u"状态码", u"访问次数", u"状态描述（双击显示该状态下的URL列表）"})
        stats_.AddColumn(CWString(title), 200, -1);
    AddRow(stats_, {u"全部状态(2)", u"7", u"双击下面状态显示对应URL列表"}, 255);
    AddRow(stats_, {u"0", u"3 (42.86%)", u"不明状态(Invalid)"});
    AddRow(stats_, {u"404", u"4 (57.14%)", u"该文档已经不存在(Not Found)"});
    const std::vector<std::vector<std::u16string_view>> lines = {
        {u"1", u"/dash.htm", u"", u"-"},     {u"2", u"/empty.htm", u"", u""},    {u"3", u"/zero.htm", u"", u"0"},
        {u"4", u"/blank.htm", u"", u" 404"}, {u"5", u"/tail.htm", u"", u"404 "}, {u"6", u"/plain.htm", u"", u"404"},
        {u"7", u"/padded.htm", u"", u"0404"},
    };
    for (const auto& line : lines)
        AddRow(main_, line);
    const struct {
        int64_t row;
        std::u16string_view content;
    } cases[] = {
        {1, u"/zero.htm"},
        {2, u"/plain.htm"},
    };
    // Row 1 (status 0) lists only /zero.htm, even though the view counts three lines under 0. Row
    // 2 lists only /plain.htm.
    for (const auto& c : cases) {
        ShowList(c.row, u"");
        EXPECT_EQ(shownContent_, c.content) << c.row;
    }
}

TEST_F(StatisticsDoubleClick, StatusDescriptionComesBackToItsRowAfterASort)
{
    FillStatusView();
    // Sorting while the box is open moves the 404 row to index 1. The restored description follows
    // that row, not the index it had when the box opened.
    whileShown_ = [this] { stats_.SortRows(rg_KorvelChaoLieKuang::SortByLeadingNumber, 0, 0, 1); };
    ShowList(2, u"");
    ASSERT_EQ(stats_.GetCellText(1, 0).View(), u"404");
    EXPECT_EQ(stats_.GetCellText(1, 2).View(), u"该文档已经不存在(Not Found)");
    EXPECT_EQ(stats_.GetCellText(2, 2).View(), u"访问正常(OK)");
}

TEST_F(StatisticsDoubleClick, StatusTotalRowAsksForAStatus)
{
    FillStatusView();
    // The total row, -1, and 3 (one past the end) all give the same message, and no list box is
    // left open.
    for (int64_t row : {0, -1, 3}) {
        messages_.clear();
        DoubleClick(rg_tessur_app::kViewByStatus, row, u"");
        EXPECT_EQ(messages_, Texts{u"请双击下面状态！ / 信息:"}) << row;
    }
    EXPECT_FALSE(GlobalInputBox().HasWindow());
}

TEST_F(StatisticsDoubleClick, StatusListNeedsUrlAndStatusColumns)
{
    FillStatusView();
    // An index of 0, for the URL column here and the status column below, counts as no such
    // column: nothing is shown, the description stays as it was, and no message appears.
    columns_.ColUrl = 0;
    DoubleClick(rg_tessur_app::kViewByStatus, 2, u"");
    columns_.ColUrl = 1;
    columns_.ColStatus = 0;
    DoubleClick(rg_tessur_app::kViewByStatus, 2, u"");
    EXPECT_EQ(stats_.GetCellText(2, 2).View(), u"该文档已经不存在(Not Found)");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(StatisticsDoubleClick, HourViewHasNoAction)
{
    FillUrlView();
    // A double click on a data row of the hour view neither opens anything nor shows a message.
    DoubleClick(rg_tessur_app::kViewByHour, 1, u"example.com");
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(messages_.empty());
}
