// One home address text, one address: the main grid's double-click, the statistics views'
// double-clicks and the export of either grid all put a logged path under the home address the
// same way, and no logged path can move the address to another host.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/convert.h"
#include "controls/input_box.h"
#include "main_window_fixture.h"
#include "platform/window/window.h"

namespace apptest {
namespace {

using Texts = std::vector<std::u16string>;

// The paths of the log, one line each; some would run on into the host name or a user part if
// they were glued to the home address as they are.
const std::string kPaths[] = {"/a.html", ".evil.example/login", "@evil.example/login", "b.html",
                              ":8080@evil.example/c", "//evil.example/d", "evil.example/e"};

// The host an address names, as a browser reads it: behind "://", up to the first "/", "\",
// "?" or "#", without a user part or port, in ASCII lower case.
std::u16string HostOf(std::u16string_view url)
{
    const size_t scheme = url.find(u"://");
    if (scheme == std::u16string_view::npos)
        return u"<no scheme>";
    std::u16string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of(u"/\\?#"));
    const size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos)
        authority.remove_prefix(at + 1);
    authority = authority.substr(0, authority.rfind(u':'));
    std::u16string host(authority);
    for (char16_t& c : host)
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    return host;
}

// The cells of one csv column, title line left out.
Texts CsvColumn(const std::string& path, size_t column)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string csv = bytes.str();
    if (csv.rfind("\xEF\xBB\xBF", 0) == 0)
        csv.erase(0, 3);
    Texts cells;
    size_t at = 0;
    bool title = true;
    while (at < csv.size()) {
        size_t index = 0;
        std::string wanted;
        for (;;) {
            std::string cell;
            if (csv[at] == '"') {
                for (++at; at < csv.size(); ++at) {
                    if (csv[at] == '"' && at + 1 < csv.size() && csv[at + 1] == '"')
                        cell += csv[++at];
                    else if (csv[at] == '"')
                        break;
                    else
                        cell += csv[at];
                }
                ++at;
            }
            if (index++ == column)
                wanted = cell;
            if (at >= csv.size() || csv[at] != ',')
                break;
            ++at;
        }
        if (!title)
            cells.emplace_back(Utf8BytesToText(std::string_view(wanted)).View());
        title = false;
        at = csv.find("\r\n", at);
        at = at == std::string::npos ? csv.size() : at + 2;
    }
    return cells;
}

class HomeAddressPaths : public MainWindowFixture {
protected:
    // The log: one visit per path, all with status 200.
    CWString WritePathLog()
    {
        std::ofstream out(folder_.Path() + "/paths.log", std::ios::binary);
        int i = 0;
        for (const std::string& path : kPaths) {
            ++i;
            out << "10.0.0." << i << " - - [10/Oct/2023:13:00:0" << i << " +0000] \"GET " << path
                << " HTTP/1.1\" 200 10 \"-\" \"Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:121.0) Gecko/20100101 "
                   "Firefox/121.0\"\n";
        }
        return folder_.PathOf("paths.log");
    }

    Texts ExportColumn(const char* name, size_t column)
    {
        savePath_ = std::u16string(folder_.PathOf(name).View());
        Click(Window().ExportButton);
        Pump();
        return CsvColumn(folder_.Path() + "/" + name, column);
    }

    // Opens the statistics panel on its URL view; its grid, or null when the panel did not open.
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang* ShowUrlView()
    {
        Click(Window().StatisticsButton);
        Pump();
        auto* panel = Window().StatisticsPanel();
        if (!panel)
            return nullptr;
        panel->SetCurrentView(1);
        panel->ComputeStatistics(-1);
        Pump();
        return &panel->Grid();
    }

    // What the status view's double-click on the row of status 200 lists.
    Texts StatusList()
    {
        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid = Window().StatisticsPanel()->Grid();
        int32_t row = -1;
        for (int64_t r = 1; r < grid.GetRowCount(); ++r)
            row = grid.GetCellText(r, 0).View() == u"200" ? static_cast<int32_t>(r) : row;
        std::u16string content = u"<not shown>";
        // Reads and closes the input box once it is shown; until then it looks again a moment later.
        std::function<void()> readBox = [&] {
            auto& box = rg_Korvel_MingLingJi::GlobalInputBox();
            if (!box.HasWindow() || !plat::IsWindowVisible(box.GetWindow())) {
                steps_.After(20, readBox);
                return;
            }
            content = std::u16string(box.TextArea.GetText().View());
            box.DestroyWindow();
        };
        steps_.After(20, readBox);
        grid.DoubleClicked.Fire(&grid, 0, row, 0);
        Texts lines;
        for (size_t at = 0; at <= content.size();) {
            const size_t end = std::min(content.find(u"\r\n", at), content.size());
            lines.push_back(content.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

TEST_F(HomeAddressPaths, EveryWayGivesTheSameAddressOnTheHomesHost)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WritePathLog()));
    rg_ZhuChuangKouLei& window = Window();
    const int32_t urlColumn = window.Importer.ColumnIndex.ColUrl;
    ASSERT_GE(urlColumn, 1);
    ASSERT_EQ(window.MainGrid.GetRowCount(), static_cast<int64_t>(std::size(kPaths)));
    Texts paths;
    for (int64_t row = 0; row < window.MainGrid.GetRowCount(); ++row)
        paths.emplace_back(window.MainGrid.GetCellText(row, urlColumn).View());
    ASSERT_EQ(paths[1], u".evil.example/login");

    const struct {
        std::u16string_view home, site;
    } homes[] = {
        {u"https://www.example.com", u"https://www.example.com"},
        {u"www.example.com/", u"http://www.example.com"},
        {u"  www.example.com/?from=home#top ", u"http://www.example.com"},
        {u"//www.example.com", u"https://www.example.com"},
        {u"HTTPS://WWW.example.com:8443/", u"HTTPS://WWW.example.com:8443"},
        {u"https://www.example.com/blog/", u"https://www.example.com/blog"},
        {u"https://www.example.com:8080/sub/", u"https://www.example.com:8080/sub"},
    };
    for (const auto& home : homes) {
        SCOPED_TRACE(std::string(home.home.begin(), home.home.end()));
        window.HomeAddressBox.SetText(home.home);
        // The address every way must give for each path, in the main grid's order.
        Texts expected;
        for (const std::u16string& path : paths) {
            expected.push_back(std::u16string(home.site) + (path.front() == u'/' ? u"" : u"/") + path);
        }

        opened_.clear();
        for (int32_t row = 0; row < window.MainGrid.GetRowCount(); ++row)
            window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, row, 0);
        EXPECT_EQ(opened_, expected);
        for (const std::u16string& address : opened_)
            EXPECT_EQ(HostOf(address), u"www.example.com");
        EXPECT_EQ(ExportColumn("main.csv", static_cast<size_t>(urlColumn)), expected);

        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang* shown = ShowUrlView();
        ASSERT_NE(shown, nullptr);
        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& stats = *shown;
        ASSERT_EQ(stats.GetRowCount(), static_cast<int64_t>(paths.size()) + 1);
        // The URL view's rows in their own order, and what each should open.
        Texts viewExpected{std::u16string(stats.GetCellText(0, 0).View())};
        opened_.clear();
        for (int32_t row = 1; row < stats.GetRowCount(); ++row) {
            const std::u16string path(stats.GetCellText(row, 0).View());
            viewExpected.push_back(std::u16string(home.site) + (path.front() == u'/' ? u"" : u"/") + path);
            stats.DoubleClicked.Fire(&stats, 0, row, 0);
        }
        EXPECT_EQ(opened_, Texts(viewExpected.begin() + 1, viewExpected.end()));
        for (const std::u16string& address : opened_)
            EXPECT_EQ(HostOf(address), u"www.example.com");
        // The total row keeps its own text: it names no URL.
        EXPECT_EQ(viewExpected[0].rfind(u"全部URL(", 0), 0u);
        EXPECT_EQ(ExportColumn("urls.csv", 0), viewExpected);

        window.StatisticsPanel()->SetCurrentView(3);
        window.StatisticsPanel()->ComputeStatistics(-1);
        Pump();
        EXPECT_EQ(StatusList(), expected);

        Click(window.StatisticsButton);
        Pump();
        ASSERT_FALSE(window.IsStatisticsShown());
    }
    EXPECT_TRUE(boxes_.empty() || boxes_.back().text.find(u"导出完成") != std::u16string::npos);
}

// A home address that names no host, names another scheme, or whose host parsers read
// differently counts as none: a double-click asks for the address and opens nothing, and the
// export writes the logged paths as they are, so no logged path can choose the host.
TEST_F(HomeAddressPaths, AHomeWithoutAPlainHostAsksForOne)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DropOnImportButton(WritePathLog()));
    rg_ZhuChuangKouLei& window = Window();
    const int32_t urlColumn = window.Importer.ColumnIndex.ColUrl;
    ASSERT_GE(urlColumn, 1);
    Texts paths;
    for (int64_t row = 0; row < window.MainGrid.GetRowCount(); ++row)
        paths.emplace_back(window.MainGrid.GetCellText(row, urlColumn).View());
    constexpr std::u16string_view kAsk = u"请在右上角输入你的网站首页地址才能双击打开URL！";

    for (std::u16string_view home : {u"http://", u"https://", u" http://", u"//", u"///", u"http:///", u"?#",
                                     u"httpx://www.example.com", u"http-evil://www.example.com",
                                     u"http:/www.example.com", u"www.example.com\\@evil.example",
                                     u"https://www.example.com@evil.example/"}) {
        SCOPED_TRACE(std::string(home.begin(), home.end()));
        window.HomeAddressBox.SetText(home);
        opened_.clear();
        boxes_.clear();
        for (int32_t row = 0; row < window.MainGrid.GetRowCount(); ++row)
            window.MainGrid.DoubleClicked.Fire(&window.MainGrid, 0, row, 0);
        EXPECT_TRUE(opened_.empty());
        ASSERT_EQ(boxes_.size(), paths.size());
        EXPECT_EQ(boxes_.front().text, kAsk);
        // The paths as logged, a path that a spreadsheet would run guarded.
        Texts exported;
        for (const std::u16string& path : paths)
            exported.push_back(path.front() == u'@' ? u"'" + path : path);
        EXPECT_EQ(ExportColumn("main.csv", static_cast<size_t>(urlColumn)), exported);

        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang* shown = ShowUrlView();
        ASSERT_NE(shown, nullptr);
        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& stats = *shown;
        boxes_.clear();
        stats.DoubleClicked.Fire(&stats, 0, 1, 0);
        EXPECT_TRUE(opened_.empty());
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_.front().text, kAsk);
        Click(window.StatisticsButton);
        Pump();
    }
}

}  // namespace
}  // namespace apptest
