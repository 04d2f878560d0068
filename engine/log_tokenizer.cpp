#include "engine/log_tokenizer.h"

#include "base/wstring.h"
#include "engine/line_patterns.h"

namespace rg_tessur_app {

void LogLineTokenizer::Emit(std::u16string_view text, bool quoted)
{
    m_Fields.push_back(text);
    m_Quoted.push_back(quoted ? 1 : 0);
}

void LogLineTokenizer::Split(std::u16string_view line, int32_t requestPosition, size_t maxFields)
{
    m_Fields.clear();
    m_Quoted.clear();
    // Converted time stamps are never longer than their source, so the buffer never moves
    // while the views into it are handed out.
    m_Scratch.clear();
    m_Scratch.reserve(line.size());
    m_WellFormed = true;

    const size_t n = line.size();
    size_t start = 0;
    bool inQuote = false;
    bool inBracket = false;
    bool escape = false;
    for (size_t i = 0; i < n; ++i) {
        if (m_Fields.size() >= maxFields) {
            // What the rest of the line holds is not looked at.
            inQuote = inBracket = false;
            break;
        }
        const char16_t c = line[i];
        if (escape) {
            // Whatever follows a backslash is an ordinary character of the field.
            escape = false;
            continue;
        }
        switch (c) {
        case u'\\':
            escape = true;
            break;
        case u'"':
            if (!inQuote) {
                // A quote inside a field drops the characters before it.
                m_WellFormed = m_WellFormed && i == start;
                inQuote = true;
                start = i + 1;
                break;
            }
            if (requestPosition > 0 &&
                m_Fields.size() + 1 == static_cast<size_t>(requestPosition)) {
                std::u16string_view request = line.substr(start, i - start);
                size_t p = 0;
                while (p < request.size()) {
                    size_t blank = request.find(u' ', p);
                    if (blank == std::u16string_view::npos)
                        blank = request.size();
                    std::u16string_view piece = TrimmedView(request.substr(p, blank - p));
                    if (!piece.empty())
                        Emit(piece, false);
                    p = blank + 1;
                }
            } else {
                Emit(line.substr(start, i - start), true);
            }
            inQuote = false;
            m_WellFormed = m_WellFormed && (i + 1 == n || line[i + 1] == u' ');
            start = i + 2;
            ++i;  // the unit after a closing quote is skipped unseen
            break;
        case u'[':
            if (i == start) {
                inBracket = true;
                start = i + 1;
            }
            break;
        case u']':
            if (inBracket) {
                size_t from = m_Scratch.size();
                ConvertBracketTimeStamp(line.substr(start, i - start), m_Scratch);
                Emit(std::u16string_view(m_Scratch).substr(from), false);
                inBracket = false;
                m_WellFormed = m_WellFormed && (i + 1 == n || line[i + 1] == u' ');
                start = i + 2;
                ++i;
            }
            break;
        case u' ':
            if (!inQuote && !inBracket && start < i) {
                Emit(line.substr(start, i - start), false);
                start = i + 1;
            }
            break;
        default:
            break;
        }
    }
    if (inQuote || inBracket)
        m_WellFormed = false;
    if (start < n && m_Fields.size() < maxFields)
        Emit(line.substr(start), false);
    if (m_Fields.size() > maxFields) {
        m_Fields.resize(maxFields);
        m_Quoted.resize(maxFields);
    }
}

}  // namespace rg_tessur_app
