/*
 * Tests how LogImporter turns a format line or a sample log line into grid columns and an index of
 * field slots. MapLogFields reads a "#Fields:" header or a "LogFormat" line, sets FormatCode (0
 * and 1 here, 2 when neither marker is present) and adds one titled column per field after the
 * sequence column. TokenizeLogLine, with detection on, picks a layout variant from the shape of
 * one line and builds that layout's columns. ParseLinesByRegex rewrites a reader's whole text into
 * bar-separated records. Each test builds a fresh Fixture because the grid, host and importer keep
 * state between calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text_array.h"
#include "controls/grid.h"
#include "engine/line_patterns.h"
#include "engine/log_importer.h"
#include "foundation/line_reader.h"
#include "fake_import_host.h"

using namespace rg_tessur_app;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

namespace {

using Texts = std::vector<std::u16string>;

// grid and host are declared before importer, so they are built first and exist by the time
// importer's initializer receives them; moving importer above them would pass it objects not yet
// constructed.
struct Fixture {
    rg_KorvelChaoLieKuang grid;
    FakeImportHost host;
    LogImporter importer{grid, host};

    // Reads every column title, including column 0, which every mapping fills with the sequence
    // column "序号[num]".
    Texts Titles() const
    {
        Texts out;
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c)
            out.emplace_back(grid.GetColumnTitle(c).View());
        return out;
    }
    // Gathers all LogFieldSlotCount slots so that a whole mapping is compared in one EXPECT_EQ; a
    // slot no field reached reads 0.
    std::vector<int> Slots() const
    {
        std::vector<int> out;
        for (int s = 0; s < LogFieldSlotCount; ++s)
            out.push_back(importer.ColumnIndex.Slot(s));
        return out;
    }
};

// The literal keeps backslash-quote pairs inside the outer quotes, so MapLogFields sees the
// escaped quotes around %r, Referer and User-Agent as they appear in a config line.
const std::u16string kCombinedLogFormat =
    u"LogFormat \"%h %l %u %t \\\"%r\\\" %>s %b \\\"%{Referer}i\\\" \\\"%{User-Agent}i\\\"\" combined";

}  // namespace

TEST(MapLogFields, IisHeaderOfFourteenFields)
{
    Fixture f;
    f.importer.MapLogFields(u"#Fields: date time s-ip cs-method cs-uri-stem cs-uri-query s-port "
                            u"cs-username c-ip cs(User-Agent) sc-status sc-substatus "
                            u"sc-win32-status time-taken");
    EXPECT_EQ(f.importer.FormatCode, 0);
    Texts titles = f.Titles();
    ASSERT_EQ(titles.size(), 15u);
    EXPECT_EQ(titles[0], u"序号[num]");
    EXPECT_EQ(titles[1], u"日期[date]");
    EXPECT_EQ(titles[11], u"状态码[sc-status]");
    // Field i of the header goes to column i+1, and slots[i] names the slot that records it; for
    // example sc-status is field 10, so expected[slots[10]] = expected[12] = 11, which matches
    // titles[11]. Slots 0, 3 and 15 to 18 stay 0.
    std::vector<int> expected(LogFieldSlotCount, 0);
    const int slots[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19};
    for (int i = 0; i < 14; ++i)
        expected[slots[i]] = i + 1;
    EXPECT_EQ(f.Slots(), expected);
    // Mapping is expected to leave grid redraw switched off and column 3 at width 200.
    EXPECT_EQ(f.grid.RedrawEnabled, 0);
    EXPECT_EQ(f.grid.GetColumn(3)->Width, 200);
}

TEST(MapLogFields, IisHeaderVariants)
{
    Fixture f;
    // The single DateTime field yields both a date and a time column, which pushes c-ip to column
    // 3 and the unknown cs-host to the catch-all column 4.
    f.importer.MapLogFields(u"#Fields: DateTime c-ip cs-host");
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]", u"日期[date]", u"时间[time]", u"用户IP[c-ip]",
                                 u"其他[cs-host]"}));
    EXPECT_EQ(f.importer.ColumnIndex.ColOther, 4);
    EXPECT_EQ(f.importer.ColumnIndex.ColClientIp, 3);
}

TEST(MapLogFields, CombinedLogFormatLine)
{
    Fixture f;
    f.importer.MapLogFields(kCombinedLogFormat);
    EXPECT_EQ(f.importer.FormatCode, 1);
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]", u"用户IP[%h]", u"标志符[%l]", u"用户名[%u]",
                                 u"日期时间[%t]", u"其他[request RESOURCE PROTOCOL]",
                                 u"状态码[%>s]", u"字节数[%b]", u"来路[%{Referer}i]",
                                 u"用户代理[%{User-Agent}i]"}));
    const auto& index = f.importer.ColumnIndex;
    // The quoted %r stays one catch-all column, so method, URL and protocol keep index 0, while
    // the unquoted %r of the next test becomes three columns.
    EXPECT_EQ(index.ColMethod, 0);
    EXPECT_EQ(index.ColUrl, 0);
    EXPECT_EQ(index.ColProtocolVersion, 0);
    EXPECT_EQ(index.ColOther, 5);
    EXPECT_EQ(index.ColUserAgent, 9);
}

TEST(MapLogFields, UnquotedRequestGivesThreeColumns)
{
    Fixture f;
    f.importer.MapLogFields(u"LogFormat \"%h %r %>s\" short");
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]", u"用户IP[%h]", u"方法[request]", u"URL[RESOURCE]",
                                 u"协议版本[PROTOCOL]", u"状态码[%>s]"}));
}

TEST(MapLogFields, HeaderFieldsAndRepeats)
{
    Fixture f;
    // Repeated or unknown tokens each still get a column, and the index keeps the last one: %{}i
    // and %D are both catch-alls, and ColOther ends at 3; the two %h leave ColClientIp at 5.
    f.importer.MapLogFields(u"LogFormat \"%{X-Forwarded-For}i %{}i %D %h %h\"");
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]", u"协议头名称[%{X-Forwarded-For}i]", u"其他[%{}i]",
                                 u"其他[%D]", u"用户IP[%h]", u"用户IP[%h]"}));
    EXPECT_EQ(f.importer.ColumnIndex.ColOtherHeader, 1);
    EXPECT_EQ(f.importer.ColumnIndex.ColOther, 3);
    EXPECT_EQ(f.importer.ColumnIndex.ColClientIp, 5);
}

TEST(MapLogFields, LineWithoutMarker)
{
    Fixture f;
    f.importer.MapLogFields(u"just some text");
    EXPECT_EQ(f.importer.FormatCode, 2);
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]"}));
}

namespace {

struct DetectCase {
    std::u16string line;
    int32_t variant;
    int32_t requestPosition;
    size_t columns;
};

const std::u16string kCommon =
    u"127.0.0.1 - frank [10/Oct/2000:13:55:36 +0800] \"GET /a.gif HTTP/1.0\" 200 2326";
const std::u16string kCombined = kCommon + u" \"http://r/\" \"Mozilla/5.0 (X11) Chrome/1\"";

}  // namespace

TEST(Detection, LayoutsByFieldCount)
{
    // Each expected column count is the layout's group count plus the sequence column; a
    // virtual-host prefix moves the request from position 5 to 6, one more quoted extra raises the
    // variant by one, and any bare extra (even after a quoted one) falls to VariantCombinedRest.
    const DetectCase cases[] = {
        {kCommon, VariantCommon, 5, 10},
        {u"www " + kCommon, VariantVirtualHost, 6, 11},
        {kCombined, VariantCombined, 5, 12},
        {kCombined + u" 10.0.0.1", VariantCombinedServerIp, 5, 13},
        {kCombined + u" \"10.0.0.1\"", VariantQuotedExtrasBase + 1, 5, 13},
        {kCombined + u" \"-\" \"0.005\"", VariantQuotedExtrasBase + 2, 5, 14},
        {kCombined + u" 0.005 0.004", VariantCombinedRest, 5, 13},
        {kCombined + u" \"x\" 0.004", VariantCombinedRest, 5, 13},
        {u"1.2.3.4 - - [10/Oct/2000:13:55:36 +0800] GET /x HTTP/1.1 200 5 - Mozilla/5.0 (X) 5.6.7.8",
         VariantLinePattern1, 5, 13},
        {u"a b c d e", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Set to a value no case expects, so every row shows that detection overwrote it,
        // including the plain five-word line that must reset it to 0.
        f.importer.RequestPosition = 9;
        rg_tessur_base::rg_WenBenShuZuLei fields;
        // With the third argument at 1 detection runs; OffKeepsEverything passes 0 and gets no
        // columns.
        f.importer.TokenizeLogLine(c.line, fields, 1, 0);
        const std::string name(c.line.begin(), c.line.end());
        EXPECT_EQ(f.importer.VariantCode, c.variant) << name;
        EXPECT_EQ(f.importer.RequestPosition, c.requestPosition) << name;
        EXPECT_EQ(static_cast<size_t>(f.grid.GetColumnCount()), c.columns) << name;
        if (c.variant != 0) {
            // Every layout has as many field columns as its line pattern has groups.
            EXPECT_EQ(f.grid.GetColumnCount() - 1, LinePatternGroupCount(c.variant)) << name;
            EXPECT_EQ(f.importer.FormatCode, 1);
        }
    }
}

TEST(Detection, LayoutColumns)
{
    Fixture f;
    rg_tessur_base::rg_WenBenShuZuLei fields;
    f.importer.TokenizeLogLine(kCommon, fields, 1, 0);
    // The tokenizer returns 7 tokens, with the bracketed time as one rewritten token at index 3,
    // while the grid still gets 10 columns because the layout splits the request into three.
    EXPECT_EQ(fields.GetCount(), 7);
    EXPECT_EQ(fields.GetView(3), u"2000-10-10 13:55:36");
    EXPECT_EQ(f.Titles(), (Texts{u"序号[num]", u"用户IP[%h]", u"标志符[%l]", u"用户名[%u]",
                                 u"日期时间[%t]", u"方法[request]", u"URL[RESOURCE]",
                                 u"协议版本[PROTOCOL]", u"状态码[%>s]", u"字节数[%b]"}));

    Fixture g;
    g.importer.TokenizeLogLine(kCombined + u" \"10.0.0.1\"", fields, 1, 0);
    // One quoted extra after the agent becomes the forwarded-for header column, while two bare
    // extras end in a single "其他[未知]" column; in both the agent stays at column 11.
    EXPECT_EQ(g.Titles().back(), u"协议头名称[%{X-Forwarded-For}i]");
    EXPECT_EQ(g.importer.ColumnIndex.ColUserAgent, 11);
    EXPECT_EQ(g.importer.ColumnIndex.ColOtherHeader, 12);

    Fixture h;
    h.importer.TokenizeLogLine(kCombined + u" a b", fields, 1, 0);
    EXPECT_EQ(h.Titles().back(), u"其他[未知]");
    EXPECT_EQ(h.importer.ColumnIndex.ColUserAgent, 11);
}

TEST(Detection, OffKeepsEverything)
{
    Fixture f;
    rg_tessur_base::rg_WenBenShuZuLei fields;
    // With detection off the tokens are kept as they are (9 here), no columns are added and
    // VariantCode stays 0.
    f.importer.TokenizeLogLine(kCommon, fields, 0, 5);
    EXPECT_EQ(fields.GetCount(), 9);
    EXPECT_EQ(f.grid.GetColumnCount(), 0);
    EXPECT_EQ(f.importer.VariantCode, 0);
}

TEST(ParseLinesByRegex, RewritesTheWholeText)
{
    Fixture f;
    f.importer.VariantCode = VariantCommon;
    rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"x\r\n" + kCommon + u"\r\n#c\r\n" + kCommon + u" tail");
    reader.SetText();
    // One line is read before the call, yet the call rewrites matching lines from the top of the
    // text, leaves "x" and "#c" as they are, keeps the trailing " tail" after its record, rewinds
    // Position to 0, keeps the CRLF break and pumps the host once.
    reader.ReadLineView();
    f.importer.ParseLinesByRegex(reader);
    const std::u16string record = u"127.0.0.1|-|frank|2000-10-10 13:55:36|GET|/a.gif|HTTP/1.0|200|2326";
    EXPECT_EQ(reader.Text.View(), u"x\r\n" + record + u"\r\n#c\r\n" + record + u" tail");
    EXPECT_EQ(reader.Position, 0);
    EXPECT_EQ(reader.LineBreak, u"\r\n");
    EXPECT_EQ(f.host.pumps, 1);
}
