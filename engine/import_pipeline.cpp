/*
 * Worker threads each claim the next piece index, decode it, and count its data lines and its
 * header line. Each worker then waits until every earlier piece is counted, and builds the piece's
 * rows in that worker's own arena. The import thread takes built pieces in index order through
 * TakeNext. All shared progress sits under one mutex: the claim and take positions, the counted
 * and decoded fronts, and the per-piece states. One condition variable wakes both sides on any
 * change. Claims stay within a window ahead of the next take. Finish raises the stop flags, wakes
 * everyone and joins the threads before it hands back the arenas.
 */
#include "engine/import_pipeline.h"

#include <algorithm>

#include "engine/log_text_feed.h"
#include "foundation/line_reader.h"

namespace rg_tessur_app {

using rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei;
using rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena;

namespace {

// Calls onLine(kind, line) for every line of a piece, in order.
template <class OnLine>
void ForEachLine(std::u16string_view text, OnLine&& onLine)
{
    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWConstString(text.data(), static_cast<int64_t>(text.size()));
    reader.SetText(u"\n");
    while (!reader.IsAtEnd()) {
        // Each line is classified before the callback sees it, and a false return from the
        // callback ends the walk early.
        std::u16string_view line = reader.ReadLineViewAtAnyBreak();
        const LineKind kind = KindOfLine(line);
        if (!onLine(kind, line))
            return;
    }
}

// How often a worker building rows looks whether it is to stop.
constexpr int64_t kStopCheckLines = 1024;

}  // namespace

// The window uses the requested count, so 4 workers may claim up to 10 pieces beyond the next one
// to be taken.
ImportPipeline::ImportPipeline(LogTextFeed& feed, const RowLayout& layout, Start start, size_t workers)
    : m_Feed(feed),
      m_Layout(layout),
      m_Start(std::move(start)),
      m_End(feed.PieceCount()),
      m_Window(2 * std::max<size_t>(workers, 1) + 2),
      m_NextClaim(m_Start.firstPiece),
      m_NextTake(m_Start.firstPiece),
      m_CountedEnd(m_Start.firstPiece),
      m_DecodedEnd(m_Start.firstPiece)
{
    const size_t pieces = m_End > m_Start.firstPiece ? m_End - m_Start.firstPiece : 0;
    m_States.resize(pieces);
    // Both prefix tables have one entry more than there are pieces: entry i holds the state at the
    // start of relative piece i.
    m_LinesBefore.assign(pieces + 1, m_Start.linesBefore);
    m_FieldsFrom.assign(pieces + 1, SIZE_MAX);
    // A worker is never started without a piece for it: 3 pieces and 8 requested give 3 workers.
    // With no pieces, one worker starts and returns at once.
    workers = std::clamp<size_t>(workers, 1, std::max<size_t>(pieces, 1));
    m_Arenas.resize(workers);
    for (size_t w = 0; w < workers; ++w)
        m_Threads.emplace_back([this, w] { Work(w); });
}

ImportPipeline::~ImportPipeline() { Finish(); }

void ImportPipeline::Count(std::u16string_view text, PieceState& state) const
{
    // Header lines are kept only when the layout has column field names; otherwise only data lines
    // are counted.
    const bool fieldsMatter = !m_Layout.columnFieldNames.empty();
    ForEachLine(text, [&](LineKind kind, std::u16string_view line) {
        if (kind == LineKind::Data)
            ++state.dataLines;
        else if (kind == LineKind::FieldsLine && fieldsMatter && !IisFieldNames(line).empty())
            state.fieldsLine = std::u16string(line);
        return true;
    });
}

bool ImportPipeline::Build(std::u16string_view text, LineRowBuilder& builder, int64_t linesBefore, size_t worker,
                           Piece& result)
{
    GridRowArena& arena = m_Arenas[worker];
    int64_t line = linesBefore;
    bool stopped = false;
    ForEachLine(text, [&](LineKind kind, std::u16string_view view) {
        if (kind == LineKind::FieldsLine) {
            if (!m_Layout.columnFieldNames.empty())
                builder.PlaceFields(view);
        } else if (kind == LineKind::Data) {
            ++line;
            // The stop flag is read only at every 1024th data line of the piece. A stop therefore
            // leaves a partial result, which Work then drops.
            if ((line - linesBefore) % kStopCheckLines == 0 && m_Stopping.load(std::memory_order_relaxed)) {
                stopped = true;
                return false;
            }
            int shareClass = 0;
            result.rows.push_back(builder.Build(view, line, arena, shareClass));
            ++result.shares[static_cast<size_t>(shareClass)];
        }
        return true;
    });
    result.linesThrough = line;
    return !stopped;
}

void ImportPipeline::AdvanceCounted()
{
    while (m_CountedEnd < m_End) {
        const size_t i = m_CountedEnd - m_Start.firstPiece;
        const PieceState& state = m_States[i];
        if (!state.counted)
            break;
        // This is a running sum. With linesBefore 100 and pieces of 40 and 25 data lines, the
        // entries become 100, 140 and 165.
        m_LinesBefore[i + 1] = m_LinesBefore[i] + state.dataLines;
        // This entry carries forward the relative index of the nearest earlier piece that had a
        // header line.
        m_FieldsFrom[i + 1] = state.fieldsLine ? i : m_FieldsFrom[i];
        ++m_CountedEnd;
    }
}

void ImportPipeline::Work(size_t worker)
{
    // Each piece places the header line in force before its own lines are built.
    LineRowBuilder builder(m_Layout);
    LogTextFeed::Scratch scratch;
    for (;;) {
        size_t k = 0;
        {
            std::unique_lock lock(m_Mutex);
            m_Changed.wait(lock, [&] { return m_Stop || m_NextClaim >= m_End || m_NextClaim < m_NextTake + m_Window; });
            if (m_Stop || m_NextClaim >= m_End)
                return;
            k = m_NextClaim++;
        }
        const size_t i = k - m_Start.firstPiece;
        PieceState counted;
        std::u16string_view text;
        // Decoding runs outside the lock, so several pieces decode at once.
        const bool decoded = m_Feed.PieceText(k, scratch, text);
        {
            // A piece's text goes as soon as it is decoded, not when its rows are appended.
            std::lock_guard lock(m_Mutex);
            m_States[i].decoded = true;
            const size_t before = m_DecodedEnd;
            // The decoded front moves only across consecutive decoded pieces, and the feed hears
            // of it only when it moved.
            while (m_DecodedEnd < m_End && m_States[m_DecodedEnd - m_Start.firstPiece].decoded)
                ++m_DecodedEnd;
            if (m_DecodedEnd > before)
                m_Feed.Forget(m_DecodedEnd);
        }
        if (decoded)
            Count(text, counted);

        int64_t linesBefore = 0;
        // The header lines are written once, when their piece is counted, and never moved after.
        std::u16string_view fieldsLine;
        {
            std::unique_lock lock(m_Mutex);
            // A piece that failed to decode still counts, as zero lines with no header line, so
            // the pieces after it are not held up.
            m_States[i].counted = true;
            m_States[i].dataLines = counted.dataLines;
            m_States[i].fieldsLine = std::move(counted.fieldsLine);
            AdvanceCounted();
            m_Changed.notify_all();
            // Reaching k is enough, because entry i of both tables depends only on the pieces
            // before k.
            m_Changed.wait(lock, [&] { return m_Stop || m_CountedEnd >= k; });
            if (m_Stop)
                return;
            linesBefore = m_LinesBefore[i];
            const size_t from = m_FieldsFrom[i];
            // The view points into another piece's string, and m_States is resized only in the
            // constructor.
            fieldsLine = from == SIZE_MAX ? m_Start.fieldsLine : *m_States[from].fieldsLine;
        }

        Piece result;
        result.index = k;
        // A failed piece is still stored and handed out, with no rows and linesThrough equal to
        // linesBefore.
        result.failed = !decoded;
        result.linesThrough = linesBefore;
        if (decoded) {
            if (!fieldsLine.empty())
                builder.PlaceFields(fieldsLine);
            if (!Build(text, builder, linesBefore, worker, result))
                return;
        }
        {
            std::lock_guard lock(m_Mutex);
            m_States[i].result = std::move(result);
            m_States[i].built = true;
        }
        m_Changed.notify_all();
    }
}

bool ImportPipeline::TakeNext(Piece& piece, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_Mutex);
    auto ready = [&] { return m_NextTake < m_End && m_States[m_NextTake - m_Start.firstPiece].built; };
    // After a timeout the predicate is still false, and false is returned without touching the
    // piece.
    if (!m_Changed.wait_for(lock, wait, [&] { return m_Stop || m_NextTake >= m_End || ready(); }) || m_Stop ||
        m_NextTake >= m_End)
        return false;
    PieceState& state = m_States[m_NextTake - m_Start.firstPiece];
    piece = std::move(state.result);
    // The moved-from result is reset, and the take moves on. That widens the claim window, so
    // blocked workers are woken.
    state.result = Piece();
    ++m_NextTake;
    lock.unlock();
    m_Changed.notify_all();
    return true;
}

bool ImportPipeline::AllTaken() const
{
    std::lock_guard lock(m_Mutex);
    return m_NextTake >= m_End;
}

std::vector<GridRowArena> ImportPipeline::Finish()
{
    {
        std::lock_guard lock(m_Mutex);
        // m_Stop is set under the mutex for the wait predicates. The atomic copy serves Build,
        // which reads it without the lock.
        m_Stop = true;
    }
    m_Stopping.store(true, std::memory_order_relaxed);
    m_Changed.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
    // The destructor calls Finish again, and that call finds no threads left to join.
    m_Threads.clear();
    return std::move(m_Arenas);
}

}  // namespace rg_tessur_app
