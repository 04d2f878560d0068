// The rows of the rest of a log built on worker threads and handed to the import in file order.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controls/grid_row.h"
#include "engine/line_row_builder.h"

namespace rg_tessur_app {

class LogTextFeed;

// Once the layout of a log is known, every piece of it is read by the same rules, and the
// pieces are worked on side by side: each worker takes the next piece, decodes it, counts its
// data lines, and, once the pieces before it are counted (so that it knows the number of its
// first line and the "#Fields:" line in force), splits, classifies and builds its rows in an
// arena of its own. The import thread takes the pieces in file order and appends their rows;
// it touches the grid, the share counters and the window alone, and no worker touches them.
// The rows are those the import would build line by line, with the same numbers and cells.
//
// Workers run ahead of the import thread by a few pieces at most. A stop drops the pieces
// that were not taken; the storage of every row built stays with the arenas handed out by
// Finish.
class ImportPipeline {
public:
    struct Start {
        // The first piece of the feed the workers take, and how many data lines come before it.
        size_t firstPiece = 0;
        int64_t linesBefore = 0;
        // The "#Fields:" line in force at its start (empty for logs without one).
        std::u16string fieldsLine;
    };
    // One piece's rows, with their share classes tallied.
    struct Piece {
        size_t index = 0;
        std::vector<GridRow> rows;
        ShareTally shares{};
        // The number of data lines up to the end of this piece.
        int64_t linesThrough = 0;
        // The piece could not be decoded; nothing after it is read.
        bool failed = false;
    };

    // Starts `workers` threads (at least one) on the feed's pieces from start.firstPiece on.
    // Each piece is forgotten by the feed once it and the pieces before it are decoded. The feed
    // and the layout must outlive the pipeline, and nothing else may use the feed meanwhile.
    ImportPipeline(LogTextFeed& feed, const RowLayout& layout, Start start, size_t workers);
    ~ImportPipeline();
    ImportPipeline(const ImportPipeline&) = delete;
    ImportPipeline& operator=(const ImportPipeline&) = delete;

    // Waits at most `wait` for the next piece in file order; false when it is not ready yet or
    // every piece has been taken (see AllTaken).
    bool TakeNext(Piece& piece, std::chrono::milliseconds wait);
    bool AllTaken() const;
    // Stops the workers (a piece being built is dropped) and hands over the storage of every
    // row they built. Afterwards the pipeline gives nothing more.
    std::vector<rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena> Finish();

private:
    // What is known of one piece.
    struct PieceState {
        bool decoded = false;
        bool counted = false;
        int64_t dataLines = 0;
        // The last "#Fields:" line of the piece that names fields.
        std::optional<std::u16string> fieldsLine;
        bool built = false;
        Piece result;
    };

    void Work(size_t worker);
    // Counts piece k's data lines and its last "#Fields:" line that names fields.
    void Count(std::u16string_view text, PieceState& state) const;
    // Builds the rows of piece k; false when a stop came first.
    bool Build(std::u16string_view text, LineRowBuilder& builder, int64_t linesBefore, size_t worker,
               Piece& result);
    // After piece `counted` was counted: moves the start of every counted piece forward.
    void AdvanceCounted();

    LogTextFeed& m_Feed;
    const RowLayout& m_Layout;
    const Start m_Start;
    const size_t m_End;
    const size_t m_Window;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Stop = false;
    std::atomic<bool> m_Stopping{false};
    size_t m_NextClaim;
    size_t m_NextTake;
    // Pieces [firstPiece, m_CountedEnd) are all counted; for each of them (relative index) the
    // data lines before it and the piece whose "#Fields:" line is in force there (SIZE_MAX for
    // the start's).
    size_t m_CountedEnd;
    // Pieces [firstPiece, m_DecodedEnd) are all decoded and forgotten by the feed.
    size_t m_DecodedEnd;
    std::vector<int64_t> m_LinesBefore;
    std::vector<size_t> m_FieldsFrom;
    std::vector<PieceState> m_States;
    std::vector<rg_KorvelMingLingJi_ChuangKouZuJian::GridRowArena> m_Arenas;
    std::vector<std::thread> m_Threads;
};

}  // namespace rg_tessur_app
