// The regular-expression route: how the lines of a header-less log become records once its
// layout is known.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_patterns.h"

namespace rg_tessur_app {

// Rewrites one line at a time the way the route rewrites a whole log: every match of the
// layout's line pattern becomes its groups joined by "|", text the pattern does not match stays
// where it was, and every time stamp becomes year-month-day hh:mm:ss.
//
// Split gives the fields of that record directly from the groups, so that a "|" inside a field
// (a user agent may hold one) stays in its field instead of moving the later fields one column
// to the right; the record's own separators are the only places where it is cut. Each field is
// trimmed of code units up to 32, and empty fields are kept.
//
// A layout with quoted fields behind the user agent (Nginx's forwarded-for list) often meets
// lines written before those fields were added: a line in which its pattern finds nothing is
// taken along the plain combined pattern, so it splits like the lines around it with the
// missing fields left empty.
class RegexRouteSplitter {
public:
    explicit RegexRouteSplitter(int32_t variantCode);

    // The fields of the line's record: views into the line or into the splitter's buffer, valid
    // until the next call or until the line goes away. `holdsNoBreaks` promises that the line
    // holds no CR or LF.
    void Split(std::u16string_view line, std::vector<std::u16string_view>& fields,
               bool holdsNoBreaks = false);

    // Appends the line's rewritten text (the "|"-joined record) to `out`.
    void Rewrite(std::u16string_view line, std::u16string& out);

    int GroupCount() const { return m_Matcher.GroupCount(); }

private:
    // Points the matchers at the line and finds the first match: the matcher that found it, or
    // null when neither finds anything.
    LinePatternMatcher* FirstMatch(std::u16string_view line, bool holdsNoBreaks, LineMatch& match);
    void Emit(std::vector<std::u16string_view>& fields);
    void AppendToPiece(size_t begin, size_t end);

    LinePatternMatcher m_Matcher;
    std::optional<LinePatternMatcher> m_Fallback;
    std::u16string_view m_Line;
    std::u16string m_Scratch;
    std::u16string m_Dates;
    // The piece being gathered: a stretch of the line, or, once two stretches that do not touch
    // have been joined, a stretch of the buffer.
    size_t m_PieceBegin = 0;
    size_t m_PieceEnd = 0;
    bool m_PieceInScratch = false;
};

}  // namespace rg_tessur_app
