#include "app/main_grid_actions.h"

#include <gtest/gtest.h>

#include "controls/grid.h"

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;
using rg_tessur_app::MainGridSortKeyKind;

TEST(MainGridActions, TheColumnsFieldChoosesTheSortKey)
{
    rg_tessur_app::rg_LieSuoYinLei columns;
    columns.ColDate = 1;
    columns.ColTime = 2;
    columns.ColUrl = 3;
    columns.ColStatus = 4;
    columns.ColBytes = 5;
    columns.ColClientIp = 6;
    columns.ColTimeTaken = 7;
    const struct {
        int32_t column;
        int32_t kind;
    } cases[] = {
        {0, rg_KorvelChaoLieKuang::SortByLeadingNumber},  // the row number
        {1, rg_KorvelChaoLieKuang::SortByDate},
        {2, rg_KorvelChaoLieKuang::SortByDate},
        {3, rg_KorvelChaoLieKuang::SortByText},
        {4, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {5, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {6, rg_KorvelChaoLieKuang::SortByText},
        {7, rg_KorvelChaoLieKuang::SortByLeadingNumber},
        {8, rg_KorvelChaoLieKuang::SortByText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainGridSortKeyKind(columns, c.column), c.kind) << "column " << c.column;
}

TEST(MainGridActions, TheRowsUrlStandsUnderTheCompletedHomeAddress)
{
    const struct {
        std::u16string_view home, path, query, url;
    } cases[] = {
        {u"www.site.test", u"/a.html", u"", u"http://www.site.test/a.html"},
        {u"www.site.test/", u"/a.html", u"-", u"http://www.site.test/a.html"},
        {u"https://site.test/", u"/a", u"x=1&y=2", u"https://site.test/a?x=1&y=2"},
        {u"//site.test", u"/a", u"", u"https://site.test/a"},
        // A path without its leading "/" still goes under the host, not onto its name.
        {u"site.test", u"a.html", u"", u"http://site.test/a.html"},
        // The home page's own query, fragment and surrounding blanks are not part of the site.
        {u"https://site.test/?lang=en", u"/a", u"b=1", u"https://site.test/a?b=1"},
        {u"site.test/#top", u"/a", u"", u"http://site.test/a"},
        {u"  site.test/  ", u"/a", u"", u"http://site.test/a"},
        // A host whose name starts with "http" still gets a scheme.
        {u"httpbin.test", u"/a", u"", u"http://httpbin.test/a"},
        {u"HTTPS://site.test", u"/a", u"", u"HTTPS://site.test/a"},
        {u"https://site.test/blog/", u"/a", u"", u"https://site.test/blog/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rg_tessur_app::RowUrlAddress(c.home, c.path, c.query), c.url) << "case " << (&c - cases);
}

}  // namespace
