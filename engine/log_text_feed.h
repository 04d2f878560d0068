// The text of a log file, read and decoded a piece at a time for the import.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/mem.h"
#include "base/wstring.h"
#include "engine/file_lead.h"
#include "foundation/utf_codec.h"
#include "platform/system/large_memory.h"

namespace rg_tessur_app {

// Reads a log in pieces of about a megabyte and decodes it into texts of whole lines. The import
// looks at the message queue between any two pieces, so the window never freezes on a large
// file and a stop request is honoured while the file is still being read. A first pass reads
// the file through one buffer of about a piece (more only for a longer line): it cuts the file
// into pieces that each end with a whole line and counts its bytes for the charset detection.
// A piece is read again from the file (from the system's file cache, unless the log is larger
// than the free memory) and decoded only when its lines are wanted, into buffers that are used
// again for the next piece. So the log is never held in memory beside the rows made from it:
// the import touches no fresh memory but for the rows, which is what it costs most where memory
// is dear. The file stays open while the feed lives.
//
// Each piece keeps a digest of its bytes: a file that is cut short or written over after the
// first pass (a rotation) ends at the first piece that no longer holds the bytes it held, and
// ReadFailed says so. A file that only grows gives the text it had when it was loaded.
//
// UTF-16 logs are cut at byte values that may fall inside characters: they are decoded whole
// when read, and their pieces of text are made to end with whole lines then.
//
// The charset is the one detection gives for the whole file: a byte-order mark or zero bytes at
// its start decide it, else the file is UTF-8 when all its bytes together read as UTF-8, else it
// is in the system charset. A run of zero bytes at the start (left by copytruncate rotation) is
// no part of the text (see DropLeadingZeroRun).
class LogTextFeed {
public:
    // Compressed and Binary: the file's first bytes show that it is no text (see FileLead); it
    // is not decoded.
    enum class Outcome { Read, Unreadable, Stopped, Compressed, Binary };
    // Called between two pieces of work; false stops the reading.
    using Pause = std::function<bool()>;

    // Bytes read between two pauses: a few milliseconds of reading, counting and decoding.
    static constexpr int64_t kReadSize = 1 << 20;
    // The least a buffer that pieces are read back into holds: one huge page.
    static constexpr size_t kPieceBuffer = size_t{2} << 20;
    explicit LogTextFeed(int64_t readSize = kReadSize) : m_ReadSize(readSize) {}
    ~LogTextFeed();
    LogTextFeed(const LogTextFeed&) = delete;
    LogTextFeed& operator=(const LogTextFeed&) = delete;

    // Reads the whole file and cuts it into pieces; a feed loads one file. Anything but a
    // regular file is unreadable: a named pipe would block and a device could be endless.
    Outcome Load(const CWString& path, const Pause& pause);

    const CWString& Charset() const { return m_Charset; }

    // Points `text` at the next decoded piece: whole lines, each ending at CRLF, at LF or at a
    // CR that no LF follows, but for the last line of the last piece. The text stays valid
    // until the next call. False after the last piece.
    bool Next(CWString& text);
    // Starts again at the first piece; only before ForgetRead.
    void Rewind() { m_Next = 0; }
    // Frees the pieces before the one handed out last: they are not read again (a UTF-16 log
    // holds its decoded pieces until then; the others are read from the file when wanted).
    void ForgetRead() { Forget(m_Next > 0 ? m_Next - 1 : 0); }
    // True once a piece could not be read as the first pass saw it: the file was cut short or
    // written over since (or no memory was left to read it into).
    bool ReadFailed() const { return m_ReadFailed.load(); }

    // What one thread reads and decodes pieces into, used again for every piece.
    struct Scratch {
        plat::LargeMemory bytes;
        CWString text;
    };

    // The pieces, for work that takes them one by one, on any thread: how many there are, how
    // many Next has handed out, and the text of piece k, put into `scratch` (valid until
    // `scratch` changes). False when the charset cannot be decoded or the piece can no longer be
    // read whole. Pieces not forgotten may be read by several threads at once, while one of
    // them forgets the pieces no thread reads.
    size_t PieceCount() const { return m_Pieces.size(); }
    size_t HandedOut() const { return m_Next; }
    bool PieceText(size_t k, Scratch& scratch, std::u16string_view& text) const;
    // Frees pieces 0 to k - 1 (see ForgetRead).
    void Forget(size_t k);

private:
    // Bytes [begin, end) of the file.
    struct Range {
        size_t begin = 0;
        size_t end = 0;
        uint64_t digest = 0;
    };

    bool ReadAll(const Pause& pause);
    // Reads the file's first bytes until the zero bytes in front of its text are known; the text
    // that follows them goes to the window. False on a read error.
    bool ReadStart(const Pause& pause, bool& ended);
    // Keeps the window's first `size` bytes as a piece, counts them for the detection and drops
    // them from the window.
    void KeepPiece(size_t size);
    // Reads piece k's bytes again into the front of `bytes`; false, and ReadFailed from then on,
    // when the file no longer holds them.
    bool ReadPiece(size_t k, plat::LargeMemory& bytes) const;
    void DetectCharset();
    bool DecodeAll(const Pause& pause);
    // Moves the unfinished last line of every piece to the front of the next one.
    bool CompleteLines(const Pause& pause);

    int64_t m_ReadSize;
    int m_File = -1;
    mutable std::atomic<bool> m_ReadFailed = false;
    // The first pass's bytes not yet cut into pieces: m_Used bytes from the file offset
    // m_WindowStart on.
    std::vector<uint8_t> m_Window;
    size_t m_WindowStart = 0;
    size_t m_Used = 0;
    std::vector<Range> m_Pieces;
    size_t m_Forgotten = 0;
    // The decoded pieces of a UTF-16 log; empty for any other charset.
    std::vector<CWString> m_Texts;
    bool m_Decoded = false;
    Scratch m_Current;
    static constexpr size_t kNoPiece = SIZE_MAX;
    size_t m_CurrentPiece = kNoPiece;  // the piece m_Current holds the text of
    size_t m_Next = 0;
    uint8_t m_Lead[FileLeadSize] = {};
    size_t m_LeadSize = 0;
    int64_t m_Size = 0;
    rg_Korvel_MingLingJi::Utf8Tally m_Tally;
    CWString m_Charset;
    int32_t m_MarkLength = 0;
};

}  // namespace rg_tessur_app
