// How a data line of a log becomes its row of the main grid, on whichever thread builds it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid_row.h"
#include "engine/log_tokenizer.h"

namespace rg_tessur_app {

class RegexRouteSplitter;
class UserAgentClassifier;
using rg_KorvelMingLingJi_ChuangKouZuJian::GridRow;

// The field names of an IIS "#Fields:" line; "DateTime" stands for the two fields date and time.
std::vector<std::u16string> IisFieldNames(std::u16string_view line);

// What the lines of a log are read by once its header or layout is known; it stays so to the
// end of the import.
struct RowLayout {
    // 0 IIS, else Apache or Nginx (see LogImporter::FormatCode).
    int32_t formatCode = 0;
    // The layout detected from a data line; with `regexRoute` its line pattern splits the lines.
    int32_t variantCode = 0;
    bool regexRoute = false;
    // Splits the quoted request of tokenized lines; see LogImporter::RequestPosition.
    int32_t requestPosition = 0;
    // The grid columns that hold fields (all but the row number).
    size_t fieldColumns = 0;
    // The column index record's user-agent slot: 1-based among the fields, 0 for none.
    int32_t userAgentColumn = 0;
    // The fields of the IIS "#Fields:" line that made the columns; empty for other logs.
    std::vector<std::u16string> columnFieldNames;
    const UserAgentClassifier* classifier = nullptr;
};

// What a line of a log is to the import: nothing (empty, only blanks or control units), a
// comment ("#" and not a "#Fields:" line), a "#Fields:" line, or a line of data.
enum class LineKind { Nothing, Comment, FieldsLine, Data };
// The kind of a line, with the byte-order marks in front of it removed from the view (logs
// joined into one file bring theirs along to the start of a line).
LineKind KindOfLine(std::u16string_view& line);

// The share classes a row is counted in: a user-agent classification t (0 to 43), or
// NoAgentClass for a log without a user-agent column.
inline constexpr int NoAgentClass = 44;
using ShareTally = std::array<int64_t, NoAgentClass + 1>;

// Splits, fits and classifies data lines and builds their row records. One builder per thread:
// it keeps the buffers and the last classification of the lines it has seen. Every builder of
// one layout builds the same row from the same line and line number.
class LineRowBuilder {
public:
    explicit LineRowBuilder(const RowLayout& layout);
    ~LineRowBuilder();
    LineRowBuilder(const LineRowBuilder&) = delete;
    LineRowBuilder& operator=(const LineRowBuilder&) = delete;

    // A "#Fields:" line after the header: the fields of the lines behind it go to the columns of
    // their names. One without fields changes nothing; nothing else of a log changes this.
    void PlaceFields(std::u16string_view line);
    // The "#Fields:" line whose field list is in force (empty before the first).
    const std::u16string& FieldsLine() const { return m_FieldsLine; }

    // The row of data line number `lineNumber`, in storage of `arena`; `shareClass` receives the
    // class the row counts in.
    GridRow Build(std::u16string_view line, int64_t lineNumber, rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena& arena,
                  int& shareClass);

private:
    void SplitFields(std::u16string_view line);
    // Classifies the row's user agent and may put the display name into its cell; the class.
    int Classify();

    const RowLayout& m_Layout;
    LogLineTokenizer m_Tokenizer;
    std::unique_ptr<RegexRouteSplitter> m_Splitter;
    std::vector<std::u16string_view> m_Fields;
    std::vector<std::u16string_view> m_PlacedFields;
    std::u16string m_FieldsLine;
    // For each field of the "#Fields:" line in force, the column it goes to (0 for the first
    // field column) or -1; empty while the lines hold the columns' own fields.
    std::vector<int32_t> m_FieldPlaces;
    // The last user agent classified and its result; log lines often repeat the agent before.
    std::u16string m_LastAgent;
    int m_LastAgentClass = -1;
};

// Adds a tally of rows to the two share counters.
void AddShareCounts(const ShareTally& tally);

}  // namespace rg_tessur_app
