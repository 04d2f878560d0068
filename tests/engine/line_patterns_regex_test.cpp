// The line matchers against the expression engine: both must rewrite every text alike.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "engine/line_patterns.h"
#include "foundation/regex.h"
#include "support/test_data.h"

using namespace rg_tessur_app;

namespace {

// Every variant here is checked in each test below, each against its own expression text and
// replacement.
const int32_t kVariants[] = {VariantLinePattern1, VariantCommon, VariantVirtualHost,
                             VariantCombined, VariantCombinedServerIp, VariantCombinedRest,
                             VariantQuotedExtrasBase + 1, VariantQuotedExtrasBase + 2};

// What a global replacement by "$1|$2|..." makes of a text, done with the matcher.
std::u16string MatcherRewrite(int32_t variant, std::u16string_view text)
{
    // The matcher is given the whole text once, then searched from successive positions.
    LinePatternMatcher matcher(variant);
    matcher.SetLine(text);
    std::u16string out;
    LineMatch m;
    size_t pos = 0;
    while (matcher.FindNext(pos, m)) {
        // Text between the previous match end and this match start is kept unchanged, as a
        // replacement would keep it.
        out.append(text.substr(pos, m.begin - pos));
        for (int g = 0; g < m.groupCount; ++g) {
            if (g)
                out += u'|';
            // Each group's span is copied as is; a group of zero length adds nothing, leaving the
            // separators next to each other.
            out.append(text.substr(m.groups[g].begin, m.groups[g].end - m.groups[g].begin));
        }
        pos = m.end;
    }
    // Whatever follows the last match, or the whole text when nothing matched, is kept.
    out.append(text.substr(pos));
    return out;
}

// Lines made of log-like pieces, some mangled, from a fixed seed.
std::vector<std::u16string> MadeLines()
{
    // Pieces include near misses such as lowercase methods, a short protocol, four-digit statuses,
    // escaped quotes and IPv6 forms.
    const std::u16string pieces[] = {
        u"1.2.3.4", u"-", u" ", u"  ", u"\"", u"[", u"]", u"GET", u"get", u"HTTP/1.1", u"HTTP/1",
        u"200", u"2000", u"512", u"10/Oct/2023:13:55:36 +0800", u"Mozilla/5.0 (X11)", u"\"-\"",
        u"\"\"", u"a", u"x_y", u"1234567890123456", u".", u"\\\"", u"5.6.7.8", u"Chrome/1", u"\r",
        u"www ", u"2a01:7e00::f03c:91ff:fe70:a4cc", u"::ffff:10.0.0.1", u":", u"fe", u"Ab:"};
    const std::u16string whole[] = {
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512",
        u"vh_1 1.2.3.4 - bob [10/Oct/2023:13:55:36 +0800] \"POST /x HTTP/1.0\" 404 -",
        u"1.2.3.4 - - [10/Oct/2023:13:55:36 +0800] GET /x HTTP/1.1 200 5 r Mozilla/5.0 (X 1) 5.6.7.8",
        u"2001:db8::7 - - [10/Oct/2023:13:55:36 +0800] \"GET /x HTTP/1.1\" 200 512"};
    const std::u16string tails[] = {u" \"http://r/\" \"Mozilla/5.0 (X) Chrome/1\"", u" 9.9.9.9", u" fe80::1",
                                    u" \"xff 1\"", u" \"-\"", u" tail"};
    // A linear congruential generator with a fixed seed, so every run builds the same 3000 lines;
    // shifting away the low 8 bits drops the bits with the shortest cycles.
    uint32_t state = 12345;
    auto next = [&](size_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % static_cast<uint32_t>(n);
    };
    std::vector<std::u16string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::u16string line;
        // About half the lines start from a whole log line plus up to three tails; the rest are
        // built only from pieces.
        if (next(2)) {
            line = whole[next(std::size(whole))];
            for (uint32_t k = next(4); k > 0; --k)
                line += tails[next(std::size(tails))];
            for (uint32_t k = next(4); k > 0; --k) {
                // The position runs from 0 to the line length inclusive, so inserting at the very
                // end is possible.
                size_t at = next(static_cast<uint32_t>(line.size() + 1));
                switch (next(3)) {
                // The guard is needed because the position may equal the length, where there is
                // nothing to erase.
                case 0: if (at < line.size()) line.erase(at, 1); break;
                case 1: line.insert(at, pieces[next(std::size(pieces))]); break;
                // Cutting the line at the chosen position; a position of 0 leaves it empty.
                default: line.resize(at); break;
                }
            }
        } else {
            // From 1 to 30 items, each a random piece three times in four, otherwise a single
            // space.
            for (uint32_t k = next(30) + 1; k > 0; --k)
                line += next(4) ? pieces[next(std::size(pieces))] : u" ";
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::u16string> LogLines(const char* relative, size_t count)
{
    std::vector<std::u16string> lines;
    // Binary mode keeps a trailing carriage return on each line of a CRLF file, since getline
    // strips only the newline.
    std::ifstream file(TestDataPath(relative), std::ios::binary);
    std::string line;
    while (lines.size() < count && std::getline(file, line))
        lines.push_back(std::u16string(Utf8BytesToText(std::string_view(line)).View()));
    return lines;
}

void ExpectSameRewrites(const std::vector<std::u16string>& lines)
{
    for (int32_t variant : kVariants) {
        rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei regex;
        ASSERT_EQ(regex.Compile(LinePatternText(variant), 0), 1);
        const std::u16string replacement = LineReplacementText(variant);
        // Every mismatch is counted, but only the first three lines per variant are reported, to
        // keep the output short.
        int mismatches = 0;
        for (const auto& line : lines) {
            const CWString expected = regex.Replace(line, replacement);
            // Thanks to the short-circuit, the count only grows when the two rewrites differ.
            if (expected.View() != MatcherRewrite(variant, line) && ++mismatches <= 3)
                ADD_FAILURE() << "variant " << variant << ": " << std::string(line.begin(), line.end());
        }
        EXPECT_EQ(mismatches, 0) << "variant " << variant;
    }
}

}  // namespace

TEST(LinePatternsAgainstExpressions, MadeLines)
{
    ExpectSameRewrites(MadeLines());
}

TEST(LinePatternsAgainstExpressions, RealLogs)
{
    // The test is skipped unless both log files are present.
    SKIP_WITHOUT_TEST_DATA("apache-combined/apache_logs");
    SKIP_WITHOUT_TEST_DATA("nginx-combined/nginx_logs");
    auto apache = LogLines("apache-combined/apache_logs", 3000);
    auto nginx = LogLines("nginx-combined/nginx_logs", 3000);
    // Apache lines come first, then nginx ones, up to 6000 lines in one run.
    apache.insert(apache.end(), nginx.begin(), nginx.end());
    ExpectSameRewrites(apache);
}

// The whole text at once: no match may run from one line into the next.
TEST(LinePatternsAgainstExpressions, WholeTextsWithBreaks)
{
    const auto lines = MadeLines();
    // Made lines may already hold a lone carriage return piece, so both break forms are worth
    // trying; the text also ends with a break.
    for (std::u16string_view lineBreak : {u"\n", u"\r\n"}) {
        std::u16string text;
        for (size_t i = 0; i < 400; ++i) {
            text += lines[i];
            text += lineBreak;
        }
        for (int32_t variant : kVariants) {
            rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei regex;
            ASSERT_EQ(regex.Compile(LinePatternText(variant), 0), 1);
            // One comparison covers the whole joined text, so a match spilling across a break
            // shows up as a difference.
            EXPECT_EQ(regex.Replace(text, LineReplacementText(variant)).View(),
                      MatcherRewrite(variant, text))
                << "variant " << variant;
        }
    }
}

TEST(LinePatternsAgainstExpressions, DatePattern)
{
    rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei regex;
    ASSERT_EQ(regex.Compile(DatePattern, 1), 1);
    std::vector<std::u16string> texts = MadeLines();
    // Malformed dates with a two-letter month, a five-digit offset and a long month, plus one
    // well-formed date.
    texts.push_back(u"x 01/ab/2000:00:00:00 +00001 02/abcdefg/2000:00:00:00 +0000 12/Oct/1999:23:59:59 +1200");
    for (const auto& text : texts) {
        std::u16string ours;
        // A false result is treated as nothing rewritten, so the text is compared as it stands.
        if (!ConvertDatesInto(text, ours))
            ours = text;
        // The expression leaves month names alone; the route turns the table's ones into
        // numbers. The only table month in these texts is Oct, and "-Oct-" only appears where a
        // date was rewritten.
        std::u16string theirs(regex.Replace(text, u"$3-$2-$1 $4").View());
        // Every occurrence is replaced in turn; the loop ends because "-10-" never contains
        // "-Oct-".
        for (size_t at; (at = theirs.find(u"-Oct-")) != std::u16string::npos;)
            theirs.replace(at, 5, u"-10-");
        EXPECT_EQ(ours, theirs) << std::string(text.begin(), text.end());
    }
}
