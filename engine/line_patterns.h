// The expressions that split header-less access log lines, and the matchers that apply them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rg_tessur_app {

// The seven expression texts. Nothing compiles them: the import runs the matchers below, which
// find exactly what these expressions find (the date expression ignoring case, the line
// expressions respecting it; tests hold the two side by side) at about a quarter of the
// instructions that the compiled expressions take per line. Every class that could cross a line break excludes CR
// and LF, so that a match never leaves its line: a malformed line must not swallow the next.
// An address group takes IPv4 and IPv6 text alike, up to the 45 units of an IPv4-mapped IPv6
// address written out in full; "-" stands for a missing one.
inline constexpr char16_t DatePattern[] =
    u"(\\d{2})/([a-zA-Z]{2,6})/(\\d{4}):(\\d{2}:\\d{2}:\\d{2}) \\+\\d{4}";
inline constexpr char16_t LinePattern1[] =
    u"([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] ([A-Z]{3,8}) "
    u"([^ \\r\\n]+) (HTTP/\\d\\.\\d) (\\d{1,3}) (\\d{1,15}|-) ([^ \\r\\n]+) ([^\\r\\n]+) "
    u"([0-9A-Fa-f\\.:\\-]{1,45})";
inline constexpr char16_t LinePattern2[] =
    u"([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] \"([A-Z]{3,8}) "
    u"([^ \\r\\n]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-)";
inline constexpr char16_t LinePattern3[] =
    u"(\\w+) ([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] "
    u"\"([A-Z]{3,8}) ([^ \\r\\n]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-)";
inline constexpr char16_t LinePattern4[] =
    u"([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] \"([A-Z]{3,8}) "
    u"([^ \\r\\n]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-) \"([^ \\r\\n]+)\" "
    u"\"([^\\r\\n]+)\"";
inline constexpr char16_t LinePattern5[] =
    u"([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] \"([A-Z]{3,8}) "
    u"([^ \\r\\n]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-) \"([^ \\r\\n]+)\" "
    u"\"([^\\r\\n]+)\" ([0-9A-Fa-f\\.:\\-]{1,45})";
inline constexpr char16_t LinePattern6[] =
    u"([0-9A-Fa-f\\.:\\-]{1,45}) ([^ \\r\\n]+) ([^ \\r\\n]+) \\[([^\\]\\r\\n]+)\\] \"([A-Z]{3,8}) "
    u"([^ \\r\\n]+) (HTTP/\\d\\.\\d)\" (\\d{1,3}) (\\d{1,15}|-) \"([^ \\r\\n]+)\" "
    u"\"([^\\r\\n]+)\" ([^\\r\\n]+)";

// Layout codes (the main window's VariantCode) that choose a line pattern. 0 means no layout
// was detected; QuotedExtrasBase + k is the combined layout followed by k quoted fields, as
// Nginx writes "$http_x_forwarded_for" and similar variables after the user agent.
inline constexpr int32_t VariantLinePattern1 = 1;
inline constexpr int32_t VariantCommon = 7;
inline constexpr int32_t VariantVirtualHost = 8;
inline constexpr int32_t VariantCombined = 9;
inline constexpr int32_t VariantCombinedServerIp = 10;
inline constexpr int32_t VariantCombinedRest = 100;
inline constexpr int32_t VariantQuotedExtrasBase = 200;
inline constexpr int32_t MaxQuotedExtras = 20;
// True for the codes QuotedExtrasBase + 1 to QuotedExtrasBase + MaxQuotedExtras.
bool IsQuotedExtrasVariant(int32_t variantCode);

// The expression text of a layout code (a quoted-extras code has no fixed text: it is
// LinePattern4 followed by k times ` "([^"\r\n]*)"`), and its replacement text "$1|$2|...".
std::u16string LinePatternText(int32_t variantCode);
std::u16string LineReplacementText(int32_t variantCode);
// The number of groups, which is also the number of fields of the layout's columns.
int LinePatternGroupCount(int32_t variantCode);

// A stretch [begin, end) of a line.
struct TextSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
};

inline constexpr int MaxLineGroups = 11 + MaxQuotedExtras;

// One match of a line pattern: where it lies and where its groups lie.
struct LineMatch {
    uint32_t begin = 0;
    uint32_t end = 0;
    int groupCount = 0;
    TextSpan groups[MaxLineGroups];
};

// Finds line-pattern matches in one line; a CR or LF inside it ends a stretch that no match
// crosses. The matcher has the meaning
// of the expression: the leftmost start wins, every quantifier is greedy, and a global
// replacement takes the matches left to right without overlap. It runs in time linear in the
// line: whatever a failed attempt learned about the line (where the next "]" is, where the last
// quote is) is kept for the next attempt.
class LinePatternMatcher {
public:
    explicit LinePatternMatcher(int32_t variantCode);

    // Points the matcher at a new line; the line's text must stay alive while it is searched.
    // `holdsNoBreaks` promises that the line holds no CR or LF, which saves looking for them.
    void SetLine(std::u16string_view line, bool holdsNoBreaks = false);

    // The leftmost match that starts at or after `from`; false when there is none.
    bool FindNext(size_t from, LineMatch& match);

    int GroupCount() const { return m_GroupCount; }

private:
    enum class Shape { Pattern1, Common, VirtualHost, Combined, CombinedServerIp, CombinedRest,
                       QuotedExtras };

    bool MatchAt(size_t start, LineMatch& m);
    // Everything after the first group (after the address for the virtual-host layout).
    bool MatchRest(size_t p, LineMatch& m);
    static void Add(LineMatch& m, size_t begin, size_t end);

    // End of a run of 1 to 45 address characters at p followed by `next`; npos otherwise.
    size_t IpRunThen(size_t p, char16_t next) const;
    // End of the run of word characters at p; npos for none.
    size_t WordRunEnd(size_t p);
    // The first blank at or after p (the line's length when there is none).
    size_t NextSpace(size_t p);
    // End of a "[^ ]+" token at p that a blank follows; npos otherwise.
    size_t TokenEnd(size_t p);
    // The first "]" at or after p (the line's length when there is none).
    size_t BracketClose(size_t p);
    // Where the greedy user-agent group ends; npos when the rest of the pattern fits nowhere.
    size_t LastUserAgentEnd();

    Shape m_Shape;
    int m_Extras = 0;
    int m_GroupCount = 0;
    void EnterSegment(size_t from);

    std::u16string_view m_Line;
    // The line up to the end of the stretch being searched (the next CR or LF).
    std::u16string_view m_View;
    size_t m_SegmentBegin = 0;
    size_t m_SegmentEnd = SIZE_MAX;
    bool m_HoldsNoBreaks = false;

    // What the attempts on the current line have learned.
    size_t m_TokenFrom = SIZE_MAX, m_TokenEnd = 0;
    size_t m_BracketFrom = SIZE_MAX, m_BracketEnd = 0;
    size_t m_WordFrom = SIZE_MAX, m_WordEnd = 0;
    size_t m_FailedContinuation = SIZE_MAX;
    bool m_UserAgentKnown = false;
    size_t m_UserAgentEnd = 0;
    std::vector<uint32_t> m_Quotes;
};

// Finds DatePattern in a text: two digits, "/", 2 to 6 letters, "/", four digits, ":",
// hh:mm:ss, a blank, "+" and four digits. Returns the start of the leftmost match at or after
// `from`, or npos. Groups: day, month name, year, time of day.
struct DateMatch {
    size_t begin = 0;
    size_t end = 0;
    TextSpan day, month, year, time;
};
size_t FindDate(std::u16string_view text, size_t from, DateMatch& match);

// The two-digit number of a month abbreviation of the month table ("Jan" .. "Dec", exact case);
// empty when the name is not one of them.
std::u16string_view MonthNumber(std::u16string_view name);

// The regular-expression route's date rewrite of one piece of text: every time stamp that
// DatePattern finds becomes "year-month-day hh:mm:ss" ("$3-$2-$1 $4"), its month name turned
// into the month's number when it is one of the month table. The result is appended to `out`;
// returns false and appends nothing when the text holds no time stamp.
bool ConvertDatesInto(std::u16string_view text, std::u16string& out);

// The tokenizer's conversion of one bracketed time stamp: DatePattern's rewrite ("$3-$2-$1 $4")
// of every match, then the first month name of the month table, in table order, that the text
// contains is replaced once by its number, wherever it stands. Appends the result to `out`.
void ConvertBracketTimeStamp(std::u16string_view text, std::u16string& out);

}  // namespace rg_tessur_app
