#include "engine/line_patterns.h"

#include <algorithm>

#include "foundation/utf_codec.h"

namespace rg_tessur_app {
namespace {

constexpr size_t npos = std::u16string_view::npos;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsHexLetter(char16_t c) { return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
// The characters of an IPv4 or IPv6 address, and "-" for none.
bool IsIpChar(char16_t c) { return IsDigit(c) || IsHexLetter(c) || c == u'.' || c == u':' || c == u'-'; }
constexpr size_t kMaxIpLength = 45;
bool IsLetter(char16_t c) { return IsUpper(c) || (c >= u'a' && c <= u'z'); }
bool IsWordChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }

// The first `unit` at or after `from`, or npos; a vectorised scan, as the per-line searches
// are most of the matcher's time.
size_t FindFrom(std::u16string_view text, char16_t unit, size_t from)
{
    if (from >= text.size())
        return npos;
    const char16_t* end = text.data() + text.size();
    const char16_t* p = rg_Korvel_MingLingJi::FindUnit(text.data() + from, end, unit);
    return p == end ? npos : static_cast<size_t>(p - text.data());
}

// The first CR or LF at or after `from`, or the text's length.
size_t FindBreakUnit(std::u16string_view text, size_t from)
{
    const char16_t* begin = text.data() + std::min(from, text.size());
    const char16_t* end = text.data() + text.size();
    return static_cast<size_t>(rg_Korvel_MingLingJi::FindLineBreak(begin, end) - text.data());
}

// Length of the run of `accept` characters starting at p, looking at no more than `limit`.
template <class Accept>
size_t RunLength(std::u16string_view text, size_t p, size_t limit, Accept accept)
{
    size_t n = 0;
    while (p + n < text.size() && n < limit && accept(text[p + n]))
        ++n;
    return n;
}

}  // namespace

bool IsQuotedExtrasVariant(int32_t variantCode)
{
    return variantCode > VariantQuotedExtrasBase && variantCode <= VariantQuotedExtrasBase + MaxQuotedExtras;
}

std::u16string LinePatternText(int32_t variantCode)
{
    switch (variantCode) {
    case VariantLinePattern1: return LinePattern1;
    case VariantCommon: return LinePattern2;
    case VariantVirtualHost: return LinePattern3;
    case VariantCombined: return LinePattern4;
    case VariantCombinedServerIp: return LinePattern5;
    default: break;
    }
    if (IsQuotedExtrasVariant(variantCode)) {
        std::u16string text = LinePattern4;
        for (int i = VariantQuotedExtrasBase; i < variantCode; ++i)
            text += u" \"([^\"\\r\\n]*)\"";
        return text;
    }
    return LinePattern6;
}

int LinePatternGroupCount(int32_t variantCode)
{
    switch (variantCode) {
    case VariantCommon: return 9;
    case VariantVirtualHost: return 10;
    case VariantCombined: return 11;
    default: break;
    }
    if (IsQuotedExtrasVariant(variantCode))
        return 11 + (variantCode - VariantQuotedExtrasBase);
    return 12;
}

std::u16string LineReplacementText(int32_t variantCode)
{
    std::u16string text;
    int groups = LinePatternGroupCount(variantCode);
    for (int i = 1; i <= groups; ++i) {
        if (i > 1)
            text += u'|';
        text += u'$';
        for (char c : std::to_string(i))
            text += static_cast<char16_t>(c);
    }
    return text;
}

// --- line patterns ----------------------------------------------------------------------------

LinePatternMatcher::LinePatternMatcher(int32_t variantCode)
{
    switch (variantCode) {
    case VariantLinePattern1: m_Shape = Shape::Pattern1; break;
    case VariantCommon: m_Shape = Shape::Common; break;
    case VariantVirtualHost: m_Shape = Shape::VirtualHost; break;
    case VariantCombined: m_Shape = Shape::Combined; break;
    case VariantCombinedServerIp: m_Shape = Shape::CombinedServerIp; break;
    default:
        if (IsQuotedExtrasVariant(variantCode)) {
            m_Shape = Shape::QuotedExtras;
            m_Extras = variantCode - VariantQuotedExtrasBase;
        } else {
            m_Shape = Shape::CombinedRest;
        }
        break;
    }
    m_GroupCount = LinePatternGroupCount(variantCode);
}

void LinePatternMatcher::SetLine(std::u16string_view line, bool holdsNoBreaks)
{
    m_Line = line;
    m_View = {};
    m_SegmentEnd = SIZE_MAX;
    m_HoldsNoBreaks = holdsNoBreaks;
}

// Matches never cross a line break, so the line is searched one stretch between breaks at a
// time; m_View is the line up to the end of the current stretch (positions stay those of the
// whole line) and everything learned is forgotten when the stretch changes.
void LinePatternMatcher::EnterSegment(size_t from)
{
    const size_t end = m_HoldsNoBreaks ? m_Line.size() : FindBreakUnit(m_Line, from);
    m_SegmentEnd = end;
    m_View = m_Line.substr(0, end);
    m_TokenFrom = SIZE_MAX;
    m_BracketFrom = SIZE_MAX;
    m_WordFrom = SIZE_MAX;
    m_FailedContinuation = SIZE_MAX;
    m_UserAgentKnown = false;
}

bool LinePatternMatcher::FindNext(size_t from, LineMatch& match)
{
    const bool wordFirst = m_Shape == Shape::VirtualHost;
    size_t s = from;
    while (s < m_Line.size()) {
        if (m_SegmentEnd == SIZE_MAX || s < m_SegmentBegin || s >= m_SegmentEnd) {
            if (m_Line[s] == u'\r' || m_Line[s] == u'\n') {
                ++s;
                continue;
            }
            m_SegmentBegin = s;
            EnterSegment(s);
        }
        for (; s < m_SegmentEnd; ++s) {
            char16_t c = m_Line[s];
            if (wordFirst ? !IsWordChar(c) : !IsIpChar(c))
                continue;
            if (MatchAt(s, match))
                return true;
        }
    }
    return false;
}

// The first group ends at a blank, and everything after that blank is decided by the text
// alone; so every start that ends its first group at the same blank fails the same way, and
// the matcher remembers the failure instead of trying again.
bool LinePatternMatcher::MatchAt(size_t start, LineMatch& m)
{
    m.begin = static_cast<uint32_t>(start);
    m.groupCount = 0;
    size_t p = start;
    size_t e;
    if (m_Shape == Shape::VirtualHost) {
        e = WordRunEnd(p);
        if (e == npos || e >= m_View.size() || m_View[e] != u' ')
            return false;
    } else {
        e = IpRunThen(p, u' ');
        if (e == npos)
            return false;
    }
    if (e + 1 == m_FailedContinuation)
        return false;
    Add(m, p, e);
    p = e + 1;
    if (m_Shape == Shape::VirtualHost) {
        e = IpRunThen(p, u' ');
        if (e == npos) {
            m_FailedContinuation = p;
            return false;
        }
        Add(m, p, e);
        p = e + 1;
    }
    size_t continuation = m_Shape == Shape::VirtualHost ? m.groups[0].end + 1 : p;
    if (!MatchRest(p, m)) {
        m_FailedContinuation = continuation;
        return false;
    }
    return true;
}

bool LinePatternMatcher::MatchRest(size_t p, LineMatch& m)
{
    const std::u16string_view line = m_View;
    const size_t n = line.size();
    const bool quoted = m_Shape != Shape::Pattern1;
    auto at = [&](size_t i, char16_t c) { return i < n && line[i] == c; };

    // ident and user: "([^ ]+) " twice
    for (int i = 0; i < 2; ++i) {
        size_t e = TokenEnd(p);
        if (e == npos)
            return false;
        Add(m, p, e);
        p = e + 1;
    }
    // "\[([^\]]+)\] "
    if (!at(p, u'['))
        return false;
    size_t close = BracketClose(p + 1);
    if (close >= n || close == p + 1)
        return false;
    Add(m, p + 1, close);
    p = close + 1;
    if (!at(p, u' '))
        return false;
    ++p;
    if (quoted) {
        if (!at(p, u'"'))
            return false;
        ++p;
    }
    // method: "([A-Z]{3,8}) "
    size_t len = RunLength(line, p, 9, IsUpper);
    if (len < 3 || len > 8 || !at(p + len, u' '))
        return false;
    Add(m, p, p + len);
    p += len + 1;
    // resource: "([^ ]+) "
    size_t e = TokenEnd(p);
    if (e == npos)
        return false;
    Add(m, p, e);
    p = e + 1;
    // protocol: "(HTTP/\d\.\d)"
    if (p + 8 > n || line.substr(p, 5) != u"HTTP/" || !IsDigit(line[p + 5]) ||
        line[p + 6] != u'.' || !IsDigit(line[p + 7]))
        return false;
    Add(m, p, p + 8);
    p += 8;
    if (quoted) {
        if (!at(p, u'"'))
            return false;
        ++p;
    }
    if (!at(p, u' '))
        return false;
    ++p;
    // status: "(\d{1,3}) "
    len = RunLength(line, p, 4, IsDigit);
    if (len < 1 || len > 3 || !at(p + len, u' '))
        return false;
    Add(m, p, p + len);
    p += len + 1;
    // bytes: "(\d{1,15}|-)", the end of the common layouts
    if (m_Shape == Shape::Common || m_Shape == Shape::VirtualHost) {
        len = RunLength(line, p, 15, IsDigit);
        if (len == 0) {
            if (!at(p, u'-'))
                return false;
            len = 1;
        }
        Add(m, p, p + len);
        m.end = static_cast<uint32_t>(p + len);
        return true;
    }
    len = RunLength(line, p, 16, IsDigit);
    if (len == 0 && at(p, u'-'))
        len = 1;
    else if (len == 0 || len > 15)
        return false;
    if (!at(p + len, u' '))
        return false;
    Add(m, p, p + len);
    p += len + 1;

    if (m_Shape == Shape::Pattern1) {
        // "([^ ]+) ([^\r\n]+) (address)": the agent runs to the last blank that is
        // followed by an address character.
        e = TokenEnd(p);
        if (e == npos)
            return false;
        Add(m, p, e);
        p = e + 1;
        size_t q = LastUserAgentEnd();
        if (q == npos || q < p + 1)
            return false;
        Add(m, p, q);
        len = RunLength(line, q + 1, kMaxIpLength, IsIpChar);
        Add(m, q + 1, q + 1 + len);
        m.end = static_cast<uint32_t>(q + 1 + len);
        return true;
    }

    // referrer: "\"([^ ]+)\" \"": the group ends at the quote before the first blank
    if (!at(p, u'"'))
        return false;
    ++p;
    size_t space = NextSpace(p);
    if (space >= n || space < p + 2 || line[space - 1] != u'"' || !at(space + 1, u'"'))
        return false;
    Add(m, p, space - 1);
    p = space + 2;
    // user agent: greedy up to the last place where the rest of the pattern fits
    size_t q = LastUserAgentEnd();
    if (q == npos || q < p + 1)
        return false;
    Add(m, p, q);
    switch (m_Shape) {
    case Shape::Combined:
        m.end = static_cast<uint32_t>(q + 1);
        return true;
    case Shape::CombinedServerIp:
        len = RunLength(line, q + 2, kMaxIpLength, IsIpChar);
        Add(m, q + 2, q + 2 + len);
        m.end = static_cast<uint32_t>(q + 2 + len);
        return true;
    case Shape::CombinedRest:
        Add(m, q + 2, n);
        m.end = static_cast<uint32_t>(n);
        return true;
    case Shape::QuotedExtras: {
        size_t pos = q + 1;
        for (int i = 0; i < m_Extras; ++i) {
            size_t open = pos + 1;
            size_t closing = line.find(u'"', open + 1);
            Add(m, open + 1, closing);
            pos = closing + 1;
        }
        m.end = static_cast<uint32_t>(pos);
        return true;
    }
    default:
        return false;
    }
}

void LinePatternMatcher::Add(LineMatch& m, size_t begin, size_t end)
{
    m.groups[m.groupCount].begin = static_cast<uint32_t>(begin);
    m.groups[m.groupCount].end = static_cast<uint32_t>(end);
    ++m.groupCount;
}

size_t LinePatternMatcher::IpRunThen(size_t p, char16_t next) const
{
    size_t len = RunLength(m_View, p, kMaxIpLength + 1, IsIpChar);
    if (len < 1 || len > kMaxIpLength || p + len >= m_View.size() || m_View[p + len] != next)
        return npos;
    return p + len;
}

size_t LinePatternMatcher::WordRunEnd(size_t p)
{
    if (p < m_WordFrom || p > m_WordEnd) {
        m_WordFrom = p;
        m_WordEnd = p + RunLength(m_View, p, npos, IsWordChar);
    }
    return m_WordEnd > p ? m_WordEnd : npos;
}

size_t LinePatternMatcher::NextSpace(size_t p)
{
    if (p < m_TokenFrom || p > m_TokenEnd) {
        m_TokenFrom = p;
        size_t s = FindFrom(m_View, u' ', p);
        m_TokenEnd = s == npos ? m_View.size() : s;
    }
    return m_TokenEnd;
}

size_t LinePatternMatcher::TokenEnd(size_t p)
{
    size_t s = NextSpace(p);
    if (s >= m_View.size() || s == p)
        return npos;
    return s;
}

size_t LinePatternMatcher::BracketClose(size_t p)
{
    if (p < m_BracketFrom || p > m_BracketEnd) {
        m_BracketFrom = p;
        size_t s = FindFrom(m_View, u']', p);
        m_BracketEnd = s == npos ? m_View.size() : s;
    }
    return m_BracketEnd;
}

// Where the greedy user-agent group ends: the last place on the line after which the rest of
// the pattern fits. It does not depend on where the group starts (the caller checks that it
// lies behind the start), so it is worked out once per line.
size_t LinePatternMatcher::LastUserAgentEnd()
{
    if (m_UserAgentKnown)
        return m_UserAgentEnd;
    m_UserAgentKnown = true;
    m_UserAgentEnd = npos;
    const std::u16string_view line = m_View;
    const size_t n = line.size();
    switch (m_Shape) {
    case Shape::Pattern1:
        for (size_t q = n; q-- > 0;) {
            if (line[q] == u' ' && q + 1 < n && IsIpChar(line[q + 1])) {
                m_UserAgentEnd = q;
                break;
            }
        }
        break;
    case Shape::Combined:
        m_UserAgentEnd = line.rfind(u'"');
        break;
    case Shape::CombinedServerIp:
        for (size_t q = n; q-- > 0;) {
            if (line[q] == u'"' && q + 2 < n && line[q + 1] == u' ' && IsIpChar(line[q + 2])) {
                m_UserAgentEnd = q;
                break;
            }
        }
        break;
    case Shape::CombinedRest:
        for (size_t q = n; q-- > 0;) {
            if (line[q] == u'"' && q + 2 < n && line[q + 1] == u' ') {
                m_UserAgentEnd = q;
                break;
            }
        }
        break;
    case Shape::QuotedExtras: {
        // Each extra field is a blank, a quote, anything but quotes, and a quote; so the quote
        // that ends the agent is followed by quote pairs that sit one blank apart.
        m_Quotes.clear();
        for (size_t i = 0; i < n; ++i) {
            if (line[i] == u'"')
                m_Quotes.push_back(static_cast<uint32_t>(i));
        }
        const size_t k = static_cast<size_t>(m_Extras);
        for (size_t i = m_Quotes.size(); i-- > 0;) {
            if (i + 2 * k >= m_Quotes.size())
                continue;
            bool fits = true;
            for (size_t j = 0; j < k && fits; ++j) {
                size_t closeOfPrevious = m_Quotes[i + 2 * j];
                fits = m_Quotes[i + 2 * j + 1] == closeOfPrevious + 2 &&
                       line[closeOfPrevious + 1] == u' ';
            }
            if (fits) {
                m_UserAgentEnd = m_Quotes[i];
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    return m_UserAgentEnd;
}

// --- time stamps ------------------------------------------------------------------------------

size_t FindDate(std::u16string_view text, size_t from, DateMatch& m)
{
    // Every match holds " +" before its zone; most texts have no "+" at all.
    if (FindFrom(text, u'+', from) == npos)
        return npos;
    // Every match has "/" two units after its start, so only those places are tried.
    for (size_t slash = FindFrom(text, u'/', from + 2); slash != npos; slash = FindFrom(text, u'/', slash + 1)) {
        size_t s = slash - 2;
        if (!IsDigit(text[s]) || !IsDigit(text[s + 1]))
            continue;
        size_t p = slash + 1;
        size_t letters = RunLength(text, p, 7, IsLetter);
        if (letters < 2 || letters > 6 || p + letters >= text.size() || text[p + letters] != u'/')
            continue;
        size_t year = p + letters + 1;
        // "\d{4}:\d{2}:\d{2}:\d{2} \+\d{4}" is 4 + 1 + 8 + 2 + 4 units
        if (year + 19 > text.size())
            continue;
        std::u16string_view t = text.substr(year, 19);
        bool ok = RunLength(t, 0, 4, IsDigit) == 4 && t[4] == u':' && IsDigit(t[5]) &&
                  IsDigit(t[6]) && t[7] == u':' && IsDigit(t[8]) && IsDigit(t[9]) &&
                  t[10] == u':' && IsDigit(t[11]) && IsDigit(t[12]) && t[13] == u' ' &&
                  t[14] == u'+' && RunLength(t, 15, 4, IsDigit) == 4;
        if (!ok)
            continue;
        m.begin = s;
        m.end = year + 19;
        m.day = {static_cast<uint32_t>(s), static_cast<uint32_t>(s + 2)};
        m.month = {static_cast<uint32_t>(p), static_cast<uint32_t>(p + letters)};
        m.year = {static_cast<uint32_t>(year), static_cast<uint32_t>(year + 4)};
        m.time = {static_cast<uint32_t>(year + 5), static_cast<uint32_t>(year + 13)};
        return s;
    }
    return npos;
}

namespace {

constexpr std::u16string_view kMonthNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                 u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::u16string_view kMonthNumbers[12] = {u"01", u"02", u"03", u"04", u"05", u"06",
                                                   u"07", u"08", u"09", u"10", u"11", u"12"};

std::u16string_view Piece(std::u16string_view text, TextSpan span)
{
    return text.substr(span.begin, span.end - span.begin);
}

// Appends text with every DatePattern match rewritten; `month` turns the month group into
// what the caller wants written.
template <class MonthText>
bool RewriteDates(std::u16string_view text, std::u16string& out, MonthText month)
{
    DateMatch m;
    size_t p = FindDate(text, 0, m);
    if (p == npos)
        return false;
    size_t last = 0;
    while (p != npos) {
        out.append(text.substr(last, m.begin - last));
        out.append(Piece(text, m.year));
        out += u'-';
        out.append(month(Piece(text, m.month)));
        out += u'-';
        out.append(Piece(text, m.day));
        out += u' ';
        out.append(Piece(text, m.time));
        last = m.end;
        p = FindDate(text, last, m);
    }
    out.append(text.substr(last));
    return true;
}

}  // namespace

std::u16string_view MonthNumber(std::u16string_view name)
{
    for (int i = 0; i < 12; ++i) {
        if (name == kMonthNames[i])
            return kMonthNumbers[i];
    }
    return {};
}

bool ConvertDatesInto(std::u16string_view text, std::u16string& out)
{
    return RewriteDates(text, out, [](std::u16string_view name) {
        std::u16string_view number = MonthNumber(name);
        return number.empty() ? name : number;
    });
}

void ConvertBracketTimeStamp(std::u16string_view text, std::u16string& out)
{
    size_t start = out.size();
    if (!RewriteDates(text, out, [](std::u16string_view name) { return name; }))
        out.append(text);
    // Then the first month of the table that occurs anywhere, once.
    std::u16string_view written(out.data() + start, out.size() - start);
    for (int i = 0; i < 12; ++i) {
        size_t at = written.find(kMonthNames[i]);
        if (at != npos) {
            out.replace(start + at, 3, kMonthNumbers[i]);
            break;
        }
    }
}

}  // namespace rg_tessur_app
