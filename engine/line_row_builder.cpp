#include "engine/line_row_builder.h"

#include <algorithm>
#include <unordered_map>

#include "base/split.h"
#include "base/text_array.h"
#include "controls/grid.h"
#include "engine/regex_route.h"
#include "engine/share_counters.h"
#include "engine/user_agent_classifier.h"
#include "engine/user_agents.h"

namespace rg_tessur_app {

using rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena;
using rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang;

namespace {

// Decimal digits of a non-negative number, into a buffer of at least 20 units.
std::u16string_view NumberText(int64_t value, char16_t* buffer)
{
    char16_t* end = buffer + 20;
    char16_t* p = end;
    do {
        *--p = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    return {p, static_cast<size_t>(end - p)};
}

char16_t FoldAscii(char16_t u) { return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u; }

// Whether `text` holds the lower-case ASCII `word` at `at`, ASCII letters compared without case.
bool HoldsAt(std::u16string_view text, size_t at, std::u16string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (FoldAscii(text[at + i]) != word[i])
            return false;
    }
    return true;
}

}  // namespace

LineKind KindOfLine(std::u16string_view& line)
{
    while (!line.empty() && line.front() == u'\uFEFF')
        line.remove_prefix(1);
    // A line of only blanks or control units (a trailing end-of-file mark) holds no request,
    // however the log is split.
    if (line.empty() || (line.front() <= 32 && TrimmedView(line).empty()))
        return LineKind::Nothing;
    if (line.front() == u'#')
        return line.substr(0, 8) == u"#Fields:" ? LineKind::FieldsLine : LineKind::Comment;
    return LineKind::Data;
}

std::vector<std::u16string> IisFieldNames(std::u16string_view line)
{
    // "DateTime" becomes "date time" and "#Fields:" goes, wherever they stand and in any case
    // of their letters. Neither word can overlap itself or the other. This runs on worker
    // threads, so it is done here instead of by the keyword replacement, which pumps messages.
    std::u16string rewritten;
    rewritten.reserve(line.size() + 8);
    for (size_t i = 0; i < line.size();) {
        if (HoldsAt(line, i, u"datetime")) {
            rewritten += u"date time";
            i += 8;
        } else if (HoldsAt(line, i, u"#fields:")) {
            i += 8;
        } else {
            rewritten += line[i++];
        }
    }
    rg_tessur_base::rg_WenBenShuZuLei pieces;
    SplitTextByChars(TrimmedView(rewritten), pieces, u" ", true, true);
    std::vector<std::u16string> names;
    for (int64_t i = 0; i < pieces.GetCount(); ++i)
        names.emplace_back(pieces.GetView(i));
    return names;
}

LineRowBuilder::LineRowBuilder(const RowLayout& layout) : m_Layout(layout)
{
    if (layout.regexRoute)
        m_Splitter = std::make_unique<RegexRouteSplitter>(layout.variantCode);
}

LineRowBuilder::~LineRowBuilder() = default;

void LineRowBuilder::PlaceFields(std::u16string_view line)
{
    if (line == m_FieldsLine)
        return;
    const std::vector<std::u16string> names = IisFieldNames(line);
    // A "#Fields:" line without fields says nothing about the lines after it.
    if (names.empty())
        return;
    m_FieldsLine = line;
    m_FieldPlaces.clear();
    const std::vector<std::u16string>& columnNames = m_Layout.columnFieldNames;
    if (names == columnNames)
        return;
    // Each name takes the first column of that name not taken yet. Found through a map, as a
    // header may name hundreds of thousands of fields.
    std::unordered_map<std::u16string_view, std::vector<int32_t>> columns;
    for (size_t c = columnNames.size(); c-- > 0;)
        columns[columnNames[c]].push_back(static_cast<int32_t>(c));
    for (const std::u16string& name : names) {
        int32_t place = -1;
        auto found = columns.find(name);
        if (found != columns.end() && !found->second.empty()) {
            place = found->second.back();
            found->second.pop_back();
        }
        m_FieldPlaces.push_back(place);
    }
}

void LineRowBuilder::SplitFields(std::u16string_view line)
{
    std::vector<std::u16string_view>& fields = m_Fields;
    if (m_Layout.formatCode == 0) {
        // IIS: fields between single blanks, each trimmed, empty ones kept; none beyond the
        // last that has a place.
        const size_t wanted = m_FieldPlaces.empty() ? m_Layout.fieldColumns : m_FieldPlaces.size();
        fields.clear();
        size_t pos = 0;
        while (fields.size() < wanted) {
            size_t blank = line.find(u' ', pos);
            size_t end = blank == std::u16string_view::npos ? line.size() : blank;
            fields.push_back(TrimmedView(line.substr(pos, end - pos)));
            if (blank == std::u16string_view::npos)
                break;
            pos = blank + 1;
        }
        if (!m_FieldPlaces.empty()) {
            // Fields of a later "#Fields:" line go to the columns of their names.
            m_PlacedFields.assign(m_Layout.columnFieldNames.size(), std::u16string_view());
            for (size_t i = 0; i < fields.size() && i < m_FieldPlaces.size(); ++i) {
                if (m_FieldPlaces[i] >= 0)
                    m_PlacedFields[static_cast<size_t>(m_FieldPlaces[i])] = fields[i];
            }
            fields.swap(m_PlacedFields);
        }
    } else if (m_Splitter) {
        // Lines read at any break hold none.
        m_Splitter->Split(line, fields, true);
    } else {
        m_Tokenizer.Split(line, m_Layout.requestPosition, m_Layout.fieldColumns);
        fields.assign(m_Tokenizer.Fields().begin(), m_Tokenizer.Fields().end());
    }
    // No more fields than field columns: surplus ones are cut. Missing ones are not added (the
    // row stores no empty cells at its end and they read as empty), except up to the user
    // agent, which the classification reads and may rewrite.
    const size_t agent = static_cast<size_t>(std::max(m_Layout.userAgentColumn, 0));
    fields.resize(std::min(m_Layout.fieldColumns, std::max(fields.size(), agent)));
}

int LineRowBuilder::Classify()
{
    const int32_t column = m_Layout.userAgentColumn;
    if (column <= 0 || static_cast<size_t>(column) > m_Fields.size())
        return NoAgentClass;
    std::u16string_view& agent = m_Fields[static_cast<size_t>(column - 1)];
    if (m_LastAgentClass < 0 || agent != m_LastAgent) {
        m_LastAgent = agent;
        m_LastAgentClass = m_Layout.classifier->Classify(agent);
    }
    const int t = m_LastAgentClass;
    // A spider's agent is shown by the spider's name; the names are literals.
    if (UserAgentIcon(t) != BrowserIcon)
        agent = UserAgentDisplayName(t);
    return t;
}

GridRow LineRowBuilder::Build(std::u16string_view line, int64_t lineNumber, GridRowArena& arena, int& shareClass)
{
    SplitFields(line);
    shareClass = Classify();
    const int32_t icon = shareClass == NoAgentClass ? BrowserIcon : UserAgentIcon(shareClass);
    char16_t buffer[20];
    return rg_KorvelChaoLieKuang::MakeRow(arena, NumberText(lineNumber, buffer), icon, -1, m_Fields, false, true);
}

void AddShareCounts(const ShareTally& tally)
{
    // The names are literals, so the keys refer to them without copying.
    auto key = [](std::u16string_view literal) {
        return CWConstString(literal.data(), static_cast<int64_t>(literal.size()));
    };
    for (int t = 0; t <= NoAgentClass; ++t) {
        const auto count = static_cast<int32_t>(tally[static_cast<size_t>(t)]);
        if (count == 0)
            continue;
        if (t == NoAgentClass) {
            BrowserShareCounts[key(UnknownUserName)] += count;
            SpiderShareCounts[key(UnknownUserName)] += count;
        } else if (IsSpiderClass(t)) {
            BrowserShareCounts[key(SpiderGroupName)] += count;
            SpiderShareCounts[key(UserAgentDisplayName(t))] += count;
        } else {
            BrowserShareCounts[key(UserAgentDisplayName(t))] += count;
            SpiderShareCounts[key(BrowserGroupName)] += count;
        }
    }
}

}  // namespace rg_tessur_app
