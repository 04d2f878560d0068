#include "engine/log_importer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "base/split.h"
#include "base/text_array.h"
#include "controls/grid.h"
#include "engine/import_pipeline.h"
#include "engine/line_patterns.h"
#include "engine/log_fields.h"
#include "engine/log_text_feed.h"
#include "engine/regex_route.h"
#include "engine/share_counters.h"
#include "engine/user_agent_classifier.h"
#include "engine/user_agents.h"
#include "foundation/keyword_search.h"
#include "foundation/keyword_tree.h"
#include "foundation/line_reader.h"
#include "foundation/number_text.h"
#include "foundation/text_file.h"
#include "platform/system/clock.h"
#include "platform/system/large_memory.h"
#include "platform/system/thread.h"

namespace rg_tessur_app {

using rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei;
using rg_Korvel_MingLingJi::rg_KorvelZiDianShu;
using rg_Korvel_MingLingJi::ReplaceKeywords;

namespace {

// The import button's captions: idle before the first import and after one, running, stopping.
constexpr std::u16string_view kCaptionFirstIdle = u"导入日志开始分析(可拖入日志)";
constexpr std::u16string_view kCaptionIdle = u"导入日志开始分析";
constexpr std::u16string_view kCaptionRunning = u"停止分析";
constexpr std::u16string_view kCaptionStopping = u"正在停止";

constexpr std::u16string_view kFileFilter =
    u"IIS日志文件(ex*.log)|ex*.log;u_ex*.log|日志文件(*.log)|*.log|全部文件(*.*)|*.*";
constexpr std::u16string_view kFileDialogTitle = u"选择一个日志文件开始分析";
constexpr std::u16string_view kStartHint = u"开始分析中..";
constexpr std::u16string_view kNotIisLog = u"这个文件不是标准的IIS日志文件！";
constexpr std::u16string_view kNotApacheLog = u"这个文件不是标准的Apache日志文件！";
constexpr std::u16string_view kUnreadableLog = u"无法读取日志文件，请确认文件存在并且可以读取：\r\n";
constexpr std::u16string_view kUnreadableHint = u"分析失败：无法读取日志文件";
constexpr std::u16string_view kNoLogLines = u"文件中没有可以识别的日志行，请确认它是IIS、Apache或Nginx的访问日志：\r\n";
constexpr std::u16string_view kNoLogLinesHint = u"分析失败：没有可以识别的日志行";
constexpr std::u16string_view kCompressedLog = u"这是一个压缩文件，请先解压缩，再导入解压出的日志文件：\r\n";
constexpr std::u16string_view kCompressedHint = u"分析失败：压缩文件需要先解压缩";
// A log shows a header or a line that a layout splits among its first lines; a file that does
// not is refused before anything is cleared.
constexpr int kLinesToRecognise = 500;
constexpr std::u16string_view kFormatWords[] = {u"IIS日志", u"Apache日志", u"Nginx日志"};

// The built-in layouts of logs without header, as "LogFormat" lines for MapLogFields. Each has
// as many fields as its line pattern has groups.
constexpr std::u16string_view kLayoutCommon =
    u"LogFormat \"%h %l %u %t request RESOURCE PROTOCOL %>s %b\"";
constexpr std::u16string_view kLayoutVirtualHost =
    u"LogFormat \"%v %h %l %u %t request RESOURCE PROTOCOL %>s %b\"";
constexpr std::u16string_view kLayoutCombined =
    u"LogFormat \"%h %l %u %t request RESOURCE PROTOCOL %>s %b \\\"%{Referer}i\\\" "
    u"\\\"%{User-Agent}i\\\"\"";
constexpr std::u16string_view kLayoutCombinedServerIp =
    u"LogFormat \"%h %l %u %t request RESOURCE PROTOCOL %>s %b \\\"%{Referer}i\\\" "
    u"\\\"%{User-Agent}i\\\" %A\"";
constexpr std::u16string_view kLayoutCombinedRest =
    u"LogFormat \"%h %l %u %t request RESOURCE PROTOCOL %>s %b %{Referer}i %{User-Agent}i 未知\"";
// The first quoted field behind the agent is the forwarded-for list Nginx logs carry there;
// further ones have no name.
constexpr std::u16string_view kLayoutForwardedFor = u" \\\"%{X-Forwarded-For}i\\\"";
constexpr std::u16string_view kLayoutUnnamedExtra = u" \\\"未知\\\"";

// DetectLayout tells field counts apart up to the quoted extras behind the user agent; any
// count above this one gives the same layout as this one.
constexpr size_t DetectedFieldsEnough = 10 + MaxQuotedExtras;

}  // namespace

LogImporter::LogImporter(rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid, ImportHost& host)
    : MainGrid(grid), m_Host(host), m_WorkerCount(static_cast<size_t>(plat::AvailableProcessorCount()))
{
}

LogImporter::~LogImporter() = default;

// --- field mapping -----------------------------------------------------------------------------

void LogImporter::MapLogFields(std::u16string_view line)
{
    std::vector<std::u16string> fields;
    auto takeTokens = [&](std::u16string_view text) {
        m_Tokenizer.Split(text, 0);
        fields.assign(m_Tokenizer.Fields().begin(), m_Tokenizer.Fields().end());
    };
    if (line.find(u"#Fields:") != std::u16string_view::npos) {
        FormatCode = 0;
        fields = IisFieldNames(line);
    } else if (line.find(u"LogFormat") != std::u16string_view::npos) {
        FormatCode = 1;
        takeTokens(line);
        if (fields.size() > 1) {
            const CWString format = ReplaceKeywords(fields[1], u"\\\"|\"%r\"|%r",
                                                    u"\"|%r|request RESOURCE PROTOCOL", u"|");
            takeTokens(format.View());
        }
    } else {
        FormatCode = 2;
    }

    ColumnIndex.ColRowNumber = 0;
    MainGrid.RedrawEnabled = 0;
    MainGrid.AddColumn(CWString(RowNumberTitle), 200, -1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const LogFieldSlot slot = SlotForFieldName(fields[i]);
        // A later field of the same kind takes the slot over.
        ColumnIndex.Slot(slot) = static_cast<int32_t>(i + 1);
        CWString title(LogFieldTable[slot].title);
        title.Append(u"[");
        title.Append(fields[i]);
        title.Append(u"]");
        MainGrid.AddColumn(title, 200, -1);
    }
}

void LogImporter::DropStrayColumns()
{
    MainGrid.ClearColumns();
    ColumnIndex.Reset();
}

// --- tokenizer and layout detection ---------------------------------------------------------------

void LogImporter::TokenizeLogLine(std::u16string_view line, rg_tessur_base::rg_WenBenShuZuLei& fields,
                                  int detect, int32_t requestPosition)
{
    m_Tokenizer.Split(line, requestPosition);
    fields.Clear();
    for (std::u16string_view field : m_Tokenizer.Fields())
        fields.Append(field);
    if (detect)
        DetectLayout(line);
}

LogImporter::LayoutChoice LogImporter::ChooseLayout(std::u16string_view line) const
{
    const size_t n = m_Tokenizer.Fields().size();
    // Fields behind the ninth (the user agent) that all stood in quotes: Nginx's
    // "$http_x_forwarded_for" and the like. The plain layouts would fold them into the agent or
    // leave the whole line in one column.
    bool extrasQuoted = n > 9 && n - 9 <= static_cast<size_t>(MaxQuotedExtras);
    for (size_t i = 9; i < n && extrasQuoted; ++i)
        extrasQuoted = m_Tokenizer.WasQuoted(i);
    auto quotedExtras = [&] {
        std::u16string layout(kLayoutCombined.substr(0, kLayoutCombined.size() - 1));
        layout += kLayoutForwardedFor;
        for (size_t i = 10; i < n; ++i)
            layout += kLayoutUnnamedExtra;
        layout += u'"';
        return LayoutChoice{VariantQuotedExtrasBase + static_cast<int32_t>(n - 9), 5, std::move(layout)};
    };

    switch (n) {
    case 7:
        return {VariantCommon, 5, std::u16string(kLayoutCommon)};
    case 8:
        return {VariantVirtualHost, 6, std::u16string(kLayoutVirtualHost)};
    case 9:
        return {VariantCombined, 5, std::u16string(kLayoutCombined)};
    case 10:
        if (extrasQuoted)
            return quotedExtras();
        return {VariantCombinedServerIp, 5, std::u16string(kLayoutCombinedServerIp)};
    default:
        break;
    }
    LinePatternMatcher pattern1(VariantLinePattern1);
    pattern1.SetLine(line);
    LineMatch match;
    if (pattern1.FindNext(0, match))
        return {VariantLinePattern1, 5, std::u16string(kLayoutCombinedServerIp)};
    if (n < 11)
        return {};
    if (extrasQuoted)
        return quotedExtras();
    return {VariantCombinedRest, 5, std::u16string(kLayoutCombinedRest)};
}

void LogImporter::DetectLayout(std::u16string_view line)
{
    const LayoutChoice choice = ChooseLayout(line);
    if (choice.variant == 0) {
        RequestPosition = 0;
        return;
    }
    RequestPosition = choice.requestPosition;
    VariantCode = choice.variant;
    MapLogFields(choice.format);
}

bool LogImporter::LayoutSplits(std::u16string_view line)
{
    // Detection needs the tokenizer's fields only, not a copy of each of them, and tells no
    // count above DetectedFieldsEnough apart.
    m_Tokenizer.Split(line, 0, DetectedFieldsEnough);
    if (!m_Tokenizer.WellFormed())
        return false;
    const LayoutChoice choice = ChooseLayout(line);
    if (choice.variant == 0)
        return false;
    LinePatternMatcher pattern(choice.variant);
    pattern.SetLine(line);
    LineMatch match;
    return pattern.FindNext(0, match);
}

// --- regular-expression route -------------------------------------------------------------------

void LogImporter::ParseLinesByRegex(rg_KorvelDouRuYiHangLei& reader)
{
    RegexRouteSplitter splitter(VariantCode);
    const std::u16string_view text = reader.Text.View();
    std::u16string_view lineBreak = reader.LineBreak.View();
    if (lineBreak.empty())
        lineBreak = u"\n";
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = text.find(lineBreak, pos);
        size_t end = next == std::u16string_view::npos ? text.size() : next;
        splitter.Rewrite(text.substr(pos, end - pos), out);
        if (next == std::u16string_view::npos)
            break;
        out.append(lineBreak);
        pos = next + lineBreak.size();
    }
    reader.Text = CWString(std::u16string_view(out));
    reader.SetText(reader.LineBreak.View());
    m_Host.PumpMessages();
}

// --- the import ------------------------------------------------------------------------------------

void LogImporter::ImportLogFile(const CWString& pathArgument)
{
    // Every call while an import runs is a stop request.
    const CWString caption = m_Host.GetImportButtonText();
    if (caption != kCaptionIdle && caption != kCaptionFirstIdle) {
        m_Host.SetImportButtonText(kCaptionStopping);
        StopFlag = 1;
        return;
    }
    CWString path = pathArgument;
    if (path.IsEmpty() && !m_Host.ChooseLogFile(kFileFilter, kFileDialogTitle, path))
        return;

    m_Host.SaveSettings();
    m_StartTick = plat::GetTickCount();
    m_Host.ShowTitleHint(kStartHint);
    m_Host.SetImportButtonText(kCaptionRunning);

    // The file is read before anything is cleared: a file that cannot be read leaves the grid
    // and the counters of the last import as they were. Messages are dispatched between the
    // pieces of the reading, so a click on the button can stop it.
    LogTextFeed feed(m_ReadSize);
    const LogTextFeed::Outcome outcome = feed.Load(path, [this] {
        m_Host.PumpMessages();
        return StopFlag == 0;
    });
    m_LastCharset = feed.Charset();
    // A file that is no log leaves the grid and the counters of the last import as they were.
    switch (outcome) {
    case LogTextFeed::Outcome::Unreadable:
        RefuseFile(kUnreadableHint, kUnreadableLog, path);
        return;
    case LogTextFeed::Outcome::Compressed:
        RefuseFile(kCompressedHint, kCompressedLog, path);
        return;
    case LogTextFeed::Outcome::Binary:
        RefuseFile(kNoLogLinesHint, kNoLogLines, path);
        return;
    case LogTextFeed::Outcome::Read:
        if (!StartLooksLikeLog(feed)) {
            if (feed.ReadFailed())
                RefuseFile(kUnreadableHint, kUnreadableLog, path);
            else
                RefuseFile(kNoLogLinesHint, kNoLogLines, path);
            return;
        }
        break;
    case LogTextFeed::Outcome::Stopped:
        break;
    }
    Prepare();
    bool recognised = false;
    if (outcome == LogTextFeed::Outcome::Stopped)
        StopFlag = 1;  // cleared by Prepare: the end reports a stop, not a file without log lines
    else
        recognised = RunLines(feed);
    Finish(path, recognised, m_EndedOnFailedRead);
}

void LogImporter::RefuseFile(std::u16string_view hint, std::u16string_view message, const CWString& path)
{
    StopFlag = 0;
    m_Host.SetImportButtonText(kCaptionIdle);
    m_Host.ShowTitleHint(hint);
    CWString text(message);
    text.Append(path);
    m_Host.ShowInformation(text);
}

bool LogImporter::StartLooksLikeLog(LogTextFeed& feed)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.SetText(u"\n");
    int lines = 0;
    bool found = false;
    while (!found && lines < kLinesToRecognise) {
        if (reader.IsAtEnd()) {
            if (!feed.Next(reader.Text))
                break;
            reader.SetText(u"\n");
            continue;
        }
        std::u16string_view line = reader.ReadLineViewAtAnyBreak();
        const LineKind kind = KindOfLine(line);
        if (kind == LineKind::Nothing)
            continue;
        ++lines;
        if (kind != LineKind::Data)
            found = kind == LineKind::FieldsLine;
        else
            found = line.substr(0, 10) == u"LogFormat " || LayoutSplits(line);
    }
    feed.Rewind();
    return found;
}

void LogImporter::Prepare()
{
    StopFlag = 0;
    MainGrid.RedrawEnabled = 0;
    MainGrid.ClearRows();
    MainGrid.ClearColumns();
    // The new log is shown from its first line and field, wherever the last one was scrolled to.
    MainGrid.ScrollToStart();
    RequestPosition = 0;
    ColumnIndex.Reset();
    VariantCode = 0;
    SpiderShareCounts.Clear();
    BrowserShareCounts.Clear();
    if (!m_Tree)
        m_Tree = std::make_unique<rg_KorvelZiDianShu>();
    BuildUserAgentTree(*m_Tree);
    m_Classifier.Build(*m_Tree);
    m_Builder.reset();
    m_Layout = RowLayout();
    m_RegexRoute = false;
    m_ShownMessages.clear();
    m_RefusedHeaders.clear();
    m_LineCount = 0;
    m_EndedOnFailedRead = false;
}

bool LogImporter::RunLines(LogTextFeed& feed)
{
    // The lines are read at any break; the break given to the reader only spares it looking
    // for one.
    rg_KorvelDouRuYiHangLei reader;
    reader.SetText(u"\n");
    bool haveHeader = false;
    while (true) {
        if (reader.IsAtEnd()) {
            // From the first data line on every line is read by the same rules: the pieces
            // after this one go to the workers.
            if (m_Builder && m_WorkerCount > 0 && feed.HandedOut() < feed.PieceCount()) {
                RunPipeline(feed);
                break;
            }
            if (!feed.Next(reader.Text)) {
                m_EndedOnFailedRead = feed.ReadFailed();
                break;
            }
            reader.SetText(u"\n");
            continue;
        }
        m_Host.PumpMessages();
        if (StopFlag)
            break;
        // A log joined from a Windows and a Unix server ends its lines in CRLF and in LF, an
        // old one in CR alone; reading by one break would run the lines of another together.
        std::u16string_view line = reader.ReadLineViewAtAnyBreak();
        const LineKind kind = KindOfLine(line);
        if (kind == LineKind::Nothing || kind == LineKind::Comment)
            continue;
        if (kind == LineKind::FieldsLine) {
            if (haveHeader) {
                // The columns stay; a new field list only moves the cells of the lines after it.
                // A server repeats its header block at every restart, mostly unchanged.
                if (m_Builder && !m_Layout.columnFieldNames.empty())
                    m_Builder->PlaceFields(line);
                continue;
            }
            if (m_RefusedHeaders.contains(std::u16string(line)))
                continue;
            MapLogFields(line);
            if (MainGrid.GetColumnCount() < 2) {
                DropStrayColumns();
                ShowMessageOnce(kNotIisLog);
                m_RefusedHeaders.emplace(line);
                continue;
            }
            haveHeader = true;
            StartRows(IisFieldNames(line));
            m_Builder->PlaceFields(line);
            continue;
        }
        if (!haveHeader) {
            if (line.substr(0, 10) == u"LogFormat ") {
                if (m_RefusedHeaders.contains(std::u16string(line)))
                    continue;
                MapLogFields(line);
                if (MainGrid.GetColumnCount() < 2) {
                    DropStrayColumns();
                    ShowMessageOnce(kNotApacheLog);
                    m_RefusedHeaders.emplace(line);
                } else {
                    haveHeader = true;
                }
                continue;
            }
            // The layout comes from the first line that it splits: one malformed line (a stray
            // quote) would otherwise pick a layout that none of the good lines after it fit. A
            // line passed over here comes again as a data line once the layout is known.
            if (!LayoutSplits(line))
                continue;
            DetectLayout(line);
            if (MainGrid.GetColumnCount() < 2)
                continue;
            haveHeader = true;
        }
        if (FormatCode != 0 && VariantCode >= 1 && !m_RegexRoute) {
            // The layout is known: read the log again from its first line, each line rewritten
            // along the layout's line pattern. This line comes again with the others.
            m_RegexRoute = true;
            m_LineCount = 0;
            feed.Rewind();
            reader.Text.Clear();
            reader.SetText(u"\n");
            m_Host.PumpMessages();
            continue;
        }
        ++m_LineCount;
        AddDataLine(line);
        // From here on the log is never read again from its start.
        feed.ForgetRead();
    }
    return haveHeader;
}

void LogImporter::RunPipeline(LogTextFeed& feed)
{
    ImportPipeline::Start start;
    start.firstPiece = feed.HandedOut();
    start.linesBefore = m_LineCount;
    start.fieldsLine = m_Builder->FieldsLine();
    ImportPipeline pipeline(feed, m_Layout, std::move(start), m_WorkerCount);
    // The workers' rows are the grid's once appended: their storage goes with them in every case.
    struct HandOver {
        ImportPipeline& pipeline;
        rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelChaoLieKuang& grid;
        ~HandOver()
        {
            for (rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena& arena : pipeline.Finish())
                grid.AppendRows({}, &arena);
            // What the workers freed (their buffers, the pieces' lists of rows) goes back too.
            plat::ReturnFreeHeapMemory();
        }
    } handOver{pipeline, MainGrid};
    // A wait for the workers lasts no longer than this, so that the queue is looked at often.
    constexpr std::chrono::milliseconds kWait(2);
    ImportPipeline::Piece piece;
    while (true) {
        m_Host.PumpMessages();
        if (StopFlag)
            break;
        if (!pipeline.TakeNext(piece, kWait)) {
            if (pipeline.AllTaken())
                break;
            continue;
        }
        if (piece.failed) {
            // A failed piece ends the import only when it is taken: a stop before it wins.
            m_EndedOnFailedRead = feed.ReadFailed();
            break;
        }
        MainGrid.AppendRows(piece.rows, nullptr);
        AddShareCounts(piece.shares);
        m_LineCount = piece.linesThrough;
    }
}

void LogImporter::StartRows(std::vector<std::u16string> columnFieldNames)
{
    m_Layout.formatCode = FormatCode;
    m_Layout.variantCode = VariantCode;
    m_Layout.regexRoute = m_RegexRoute;
    m_Layout.requestPosition = RequestPosition;
    m_Layout.fieldColumns = FieldColumnCount();
    m_Layout.userAgentColumn = ColumnIndex.ColUserAgent;
    m_Layout.columnFieldNames = std::move(columnFieldNames);
    m_Layout.classifier = &m_Classifier;
    m_Builder = std::make_unique<LineRowBuilder>(m_Layout);
}

void LogImporter::AddDataLine(std::u16string_view line)
{
    if (!m_Builder)
        StartRows({});
    int shareClass = 0;
    const GridRow row = m_Builder->Build(line, m_LineCount, MainGrid.RowList.Arena(), shareClass);
    MainGrid.AppendRows({&row, 1}, nullptr);
    ShareTally tally{};
    tally[static_cast<size_t>(shareClass)] = 1;
    AddShareCounts(tally);
}

size_t LogImporter::FieldColumnCount() const
{
    return static_cast<size_t>(std::max(MainGrid.GetColumnCount() - 1, 0));
}

void LogImporter::ShowMessageOnce(std::u16string_view text)
{
    if (std::find(m_ShownMessages.begin(), m_ShownMessages.end(), text) != m_ShownMessages.end())
        return;
    m_ShownMessages.push_back(text);
    m_Host.ShowInformation(text);
}

void LogImporter::Finish(const CWString& path, bool recognised, bool readFailed)
{
    MainGrid.RedrawEnabled = 1;
    m_Host.FitGridColumns();
    const bool stopped = StopFlag != 0;
    StopFlag = 0;
    m_Host.SetImportButtonText(kCaptionIdle);

    if (readFailed) {
        // The file was cut short or written over while it was imported (a rotation): the rows
        // read before stay, and the user learns that the rest is missing.
        m_Host.ShowTitleHint(kUnreadableHint);
        CWString message(kUnreadableLog);
        message.Append(path);
        m_Host.ShowInformation(message);
    } else if (!recognised && !stopped) {
        // Nothing in the file looked like a log: a failure, whatever the last import found.
        m_Host.ShowTitleHint(kNoLogLinesHint);
        // A message about a header that made no columns has said enough already.
        if (m_ShownMessages.empty()) {
            CWString message(kNoLogLines);
            message.Append(path);
            m_Host.ShowInformation(message);
        }
    } else {
        const uint32_t elapsed = plat::GetTickCount() - m_StartTick;
        CWString summary(u"分析完成！用时 ");
        summary.Append(rg_Korvel_MingLingJi::FormatDuration(elapsed));
        summary.Append(u"。导入了 ");
        summary.Append(CWString(static_cast<long long>(m_LineCount)));
        summary.Append(u" 行记录");
        // A stop before the first header or layout leaves the format unknown.
        if (recognised) {
            summary.Append(u"[");
            summary.Append(kFormatWords[std::clamp(FormatCode, 0, 2)]);
            summary.Append(u"]");
        }
        m_Host.ShowTitleHint(summary);
    }

    m_Host.RedrawSharePies();
    m_Host.RefreshStatistics();
}

}  // namespace rg_tessur_app
