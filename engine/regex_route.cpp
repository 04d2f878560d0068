/*
 * Turns one line into a record by running the layout's matcher over it, or the plain combined
 * matcher when the layout's finds nothing. Split gathers each field as a piece: the text between
 * matches and each group's text are appended to it. A piece stays a view into the line while its
 * stretches touch, and is copied into m_Scratch once they don't. Emit trims the piece, converts
 * its dates and hands it out. Rewrite builds the same record as "|"-joined text.
 */
#include "engine/regex_route.h"

#include "base/wstring.h"

namespace rg_tessur_app {

namespace {
constexpr size_t kShortestTimeStamp = 25;
}

RegexRouteSplitter::RegexRouteSplitter(int32_t variantCode) : m_Matcher(variantCode)
{
    // Only quoted-extras variants get a fallback, so for any other variant a line with no match
    // gives null.
    if (IsQuotedExtrasVariant(variantCode))
        m_Fallback.emplace(VariantCombined);
}

LinePatternMatcher* RegexRouteSplitter::FirstMatch(std::u16string_view line, bool holdsNoBreaks, LineMatch& match)
{
    m_Matcher.SetLine(line, holdsNoBreaks);
    // The fallback is tried only when the main matcher finds nothing from position 0. Later
    // matches then come from whichever matcher found the first one.
    if (m_Matcher.FindNext(0, match))
        return &m_Matcher;
    if (!m_Fallback)
        return nullptr;
    m_Fallback->SetLine(line, holdsNoBreaks);
    return m_Fallback->FindNext(0, match) ? &*m_Fallback : nullptr;
}

void RegexRouteSplitter::AppendToPiece(size_t begin, size_t end)
{
    if (begin == end)
        return;
    if (!m_PieceInScratch) {
        if (m_PieceBegin == m_PieceEnd) {
            m_PieceBegin = begin;
            m_PieceEnd = end;
            return;
        }
        // A stretch that starts where the piece ends extends the view without copying; for
        // example, [3,7) followed by [7,10) becomes [3,10).
        if (m_PieceEnd == begin) {
            m_PieceEnd = end;
            return;
        }
        // Two stretches that do not touch: join them in the buffer.
        size_t at = m_Scratch.size();
        m_Scratch.append(m_Line.substr(m_PieceBegin, m_PieceEnd - m_PieceBegin));
        m_PieceInScratch = true;
        m_PieceBegin = at;
        m_PieceEnd = m_Scratch.size();
    }
    m_Scratch.append(m_Line.substr(begin, end - begin));
    m_PieceEnd = m_Scratch.size();
}

void RegexRouteSplitter::Emit(std::vector<std::u16string_view>& fields)
{
    std::u16string_view source = m_PieceInScratch ? std::u16string_view(m_Scratch) : m_Line;
    std::u16string_view piece = TrimmedView(source.substr(m_PieceBegin, m_PieceEnd - m_PieceBegin));
    m_Dates.clear();
    // The shortest time stamp, with a two-letter month name, takes 25 units.
    if (piece.size() >= kShortestTimeStamp && ConvertDatesInto(piece, m_Dates)) {
        size_t at = m_Scratch.size();
        m_Scratch.append(m_Dates);
        piece = std::u16string_view(m_Scratch).substr(at);
    }
    fields.push_back(piece);
    m_PieceBegin = m_PieceEnd = 0;
    m_PieceInScratch = false;
}

void RegexRouteSplitter::Split(std::u16string_view line, std::vector<std::u16string_view>& fields,
                               bool holdsNoBreaks)
{
    fields.clear();
    m_Line = line;
    // Joined pieces and converted dates together never need more than twice the line, so the
    // buffer does not move while views into it are handed out.
    m_Scratch.clear();
    m_Scratch.reserve(2 * line.size() + 2);
    m_PieceBegin = m_PieceEnd = 0;
    m_PieceInScratch = false;

    LineMatch m;
    LinePatternMatcher* matcher = FirstMatch(line, holdsNoBreaks, m);
    size_t pos = 0;
    for (bool found = matcher != nullptr; found; found = matcher->FindNext(pos, m)) {
        // Text before a match joins the open piece: the previous match's last group, or the first
        // field.
        AppendToPiece(pos, m.begin);
        for (int g = 0; g < m.groupCount; ++g) {
            AppendToPiece(m.groups[g].begin, m.groups[g].end);
            // The last group stays open, so the text up to the next match and that match's first
            // group join it, just as Rewrite writes them with no "|".
            if (g + 1 < m.groupCount)
                Emit(fields);
        }
        pos = m.end;
    }
    // With no match at all, the whole line becomes the single field.
    AppendToPiece(pos, line.size());
    Emit(fields);
}

void RegexRouteSplitter::Rewrite(std::u16string_view line, std::u16string& out)
{
    std::u16string record;
    LineMatch m;
    LinePatternMatcher* matcher = FirstMatch(line, false, m);
    size_t pos = 0;
    for (bool found = matcher != nullptr; found; found = matcher->FindNext(pos, m)) {
        record.append(line.substr(pos, m.begin - pos));
        for (int g = 0; g < m.groupCount; ++g) {
            if (g > 0)
                record += u'|';
            record.append(line.substr(m.groups[g].begin, m.groups[g].end - m.groups[g].begin));
        }
        pos = m.end;
    }
    record.append(line.substr(pos));
    // When ConvertDatesInto returns false, the record is appended unchanged.
    if (!ConvertDatesInto(record, out))
        out.append(record);
}

}  // namespace rg_tessur_app
