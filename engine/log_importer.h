// The import of one access log into the main grid, with the field mapping, the tokenizer's
// layout detection and the regular-expression route it runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/wstring.h"
#include "engine/column_index.h"
#include "engine/line_row_builder.h"
#include "engine/log_tokenizer.h"
#include "engine/user_agent_classifier.h"

namespace rg_tessur_base {
class rg_WenBenShuZuLei;
}
namespace rg_Korvel_MingLingJi {
class rg_KorvelDouRuYiHangLei;
class rg_KorvelZiDianShu;
}
namespace rg_KorvelMingLingJi_ChuangKouZuJian {
class rg_KorvelChaoLieKuang;
}

namespace rg_tessur_app {

class LogTextFeed;

// What the import asks of the main window around its work. The main window answers with its
// import button, dialogs, title, pies and statistics panel; a test or a benchmark answers
// without any window.
class ImportHost {
public:
    // The import button's caption, which tells the whole window whether an import runs.
    virtual CWString GetImportButtonText() = 0;
    virtual void SetImportButtonText(std::u16string_view caption) = 0;
    // Saves the settings (the main window's SaveLoadSettings with the save flag).
    virtual void SaveSettings() = 0;
    // The open-file dialog owned by the main window, with a "|"-separated filter of label and
    // pattern pairs and a title. True and the chosen path, or false when the user cancels.
    virtual bool ChooseLogFile(std::u16string_view filter, std::u16string_view title,
                               CWString& path) = 0;
    // A hint in the main window's title (no countdown); the empty hint restores the title.
    virtual void ShowTitleHint(std::u16string_view hint) = 0;
    // A message box without owner, captioned "信息:", with the information icon.
    virtual void ShowInformation(std::u16string_view text) = 0;
    // Dispatches pending window messages. A click on the import button or a dropped file
    // arrives in here as a nested ImportLogFile call, which asks the running import to stop.
    virtual void PumpMessages() = 0;
    // Fits the main grid's column widths to their titles (mode 0, factors 0.6, no maximum).
    virtual void FitGridColumns() = 0;
    // Redraws both share pies, when the spider pie's window exists and is shown.
    virtual void RedrawSharePies() = 0;
    // When the statistics panel's window exists: its first view, recomputed when it is shown.
    virtual void RefreshStatistics() = 0;

protected:
    ~ImportHost() = default;
};

// The import state and operations that the main window carries. Everything runs on the UI
// thread; the only re-entrant call is ImportLogFile from inside PumpMessages, which asks the
// running import to stop.
class LogImporter {
public:
    LogImporter(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, ImportHost& host);
    ~LogImporter();
    LogImporter(const LogImporter&) = delete;
    LogImporter& operator=(const LogImporter&) = delete;

    // Reads the log at `path` (an empty path asks the user for one) into the main grid, one
    // row per data line, and fills the share counters; or, while an import runs, asks it to
    // stop. Ends with a summary in the title, or with a message when the file cannot be read or
    // holds no line that is a header or fits a layout.
    void ImportLogFile(const CWString& path);

    // Turns a header line ("#Fields:" or "LogFormat") into grid columns and column index
    // slots, and sets FormatCode. The caller has emptied the columns and the record before;
    // this only appends columns (the row-number column first) and writes the slots it finds.
    void MapLogFields(std::u16string_view line);

    // Splits one access line into `fields` (emptied first). With `detect`, the number of
    // fields then picks the layout of a log without header: its columns, VariantCode and
    // RequestPosition. A requestPosition above 0 splits that quoted field at its blanks.
    void TokenizeLogLine(std::u16string_view line, rg_tessur_base::rg_WenBenShuZuLei& fields,
                         int detect, int32_t requestPosition);

    // Rewrites the reader's whole text as the regular-expression route reads it: every match
    // of the layout's line pattern becomes its "|"-joined record and every time stamp becomes
    // year-month-day hh:mm:ss. The reader is set to the start of the new text. (The import
    // itself rewrites line by line as it reads; see RegexRouteSplitter.)
    void ParseLinesByRegex(rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei& reader);

    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& MainGrid;
    rg_LieSuoYinLei ColumnIndex;
    // 0 IIS ("#Fields:"), 1 Apache ("LogFormat" or a detected layout), 2 neither; kept
    // between imports.
    int32_t FormatCode = 0;
    // The layout detected from a data line (0 none); see line_patterns.h.
    int32_t VariantCode = 0;
    // 1-based position of the quoted request among the detected layout's fields; 0 none.
    int32_t RequestPosition = 0;
    // 1 when a stop has been asked for.
    int32_t StopFlag = 0;

    // How many bytes of the log are read between two looks at the message queue. Tests lower
    // it to cut small logs into many pieces.
    void SetReadSize(int64_t bytes) { m_ReadSize = bytes; }
    // How many worker threads build rows once the layout of a log is known: by default one per
    // processor this process may run on; 0 builds every row on the import's own thread.
    void SetWorkerCount(size_t workers) { m_WorkerCount = workers; }

    // The charset the last import read its file in, and how many data lines it imported.
    const CWString& LastCharset() const { return m_LastCharset; }
    int64_t LastLineCount() const { return m_LineCount; }

private:
    // Ends an import that cleared nothing: the hint in the title and the message, then the path.
    void RefuseFile(std::u16string_view hint, std::u16string_view message, const CWString& path);
    // True when one of the first lines of the feed is a header or a line that a layout splits.
    // The feed is rewound.
    bool StartLooksLikeLog(LogTextFeed& feed);
    void Prepare();
    // Reads the lines into the grid; false when no line was a header or fitted a layout.
    bool RunLines(LogTextFeed& feed);
    // The summary, or the failure of a file in which no line was recognised.
    // readFailed: the file no longer held the bytes of a piece when it was read again.
    void Finish(const CWString& path, bool recognised, bool readFailed);
    // A message box, unless this import has shown the same text already: a log can repeat a
    // faulty header line thousands of times.
    void ShowMessageOnce(std::u16string_view text);
    // Hands the pieces after the one being read to worker threads and appends the rows they
    // build, in file order, until the end or a stop.
    void RunPipeline(LogTextFeed& feed);
    // A layout of a log without header: its code, the position of the quoted request among its
    // fields and its "LogFormat" line for MapLogFields. Code 0 for none.
    struct LayoutChoice {
        int32_t variant = 0;
        int32_t requestPosition = 0;
        std::u16string format;
    };
    // The layout that the fields the tokenizer holds (split without request position) point to.
    LayoutChoice ChooseLayout(std::u16string_view line) const;
    // Runs detection on the line the tokenizer holds: the chosen layout's columns, VariantCode
    // and RequestPosition.
    void DetectLayout(std::u16string_view line);
    // True when the tokenizer splits the line cleanly and its fields point to a layout whose
    // line pattern splits it. Leaves the line's fields in the tokenizer.
    bool LayoutSplits(std::u16string_view line);
    // A header that gave no field column: its lone row-number column goes again.
    void DropStrayColumns();
    // Fixes the layout the data lines are read by and makes the import thread's row builder.
    void StartRows(std::vector<std::u16string> columnFieldNames);
    // Splits, classifies and appends one data line as row number m_LineCount.
    void AddDataLine(std::u16string_view line);
    // The number of grid columns that hold fields (all but the row number).
    size_t FieldColumnCount() const;

    ImportHost& m_Host;
    LogLineTokenizer m_Tokenizer;
    // The layout of the data lines and the builder of their rows on this thread; both made
    // once the header or the layout is known.
    RowLayout m_Layout;
    std::unique_ptr<LineRowBuilder> m_Builder;
    // The data lines are read again from the start, rewritten along the layout's line pattern.
    bool m_RegexRoute = false;
    // The header lines that made no columns; the same line again is passed over, as a broken
    // log can repeat one thousands of times and each try builds keyword tables.
    std::unordered_set<std::u16string> m_RefusedHeaders;
    // The texts of the messages this import has shown (literals).
    std::vector<std::u16string_view> m_ShownMessages;
    std::unique_ptr<rg_Korvel_MingLingJi::rg_KorvelZiDianShu> m_Tree;
    UserAgentClassifier m_Classifier;
    CWString m_LastCharset;
    int64_t m_LineCount = 0;
    // The import ended at a piece the file no longer held (cut short or written over).
    bool m_EndedOnFailedRead = false;
    int64_t m_ReadSize = int64_t{1} << 20;
    size_t m_WorkerCount;
    uint32_t m_StartTick = 0;
};

}  // namespace rg_tessur_app
