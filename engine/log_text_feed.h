// The text of a log file, read and decoded a piece at a time for the import.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "base/mem.h"
#include "base/wstring.h"
#include "engine/file_lead.h"
#include "foundation/utf_codec.h"

namespace rg_tessur_app {

// Reads a log in pieces of a few megabytes and decodes it into texts of whole lines. The import
// looks at the message queue between any two pieces, so the window never freezes on a large
// file and a stop request is honoured while the file is still being read. The file's bytes are
// kept only until they are decoded, and each decoded text only until its lines have been read,
// so the log is never held twice over beside the rows made from it.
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
    explicit LogTextFeed(int64_t readSize = kReadSize) : m_ReadSize(readSize) {}

    // Reads and decodes the whole file. Anything but a regular file is unreadable: a named pipe
    // would block and a device could be endless.
    Outcome Load(const CWString& path, const Pause& pause);

    const CWString& Charset() const { return m_Charset; }

    // Points `text` at the next decoded piece: whole lines, each ending at CRLF, at LF or at a
    // CR that no LF follows, but for the last line of the last piece. The text stays valid
    // until ForgetRead drops it. False after the last piece.
    bool Next(CWString& text);
    // Starts again at the first piece; only before ForgetRead.
    void Rewind() { m_Next = 0; }
    // Frees the pieces before the one handed out last: they are not read again.
    void ForgetRead();

private:
    bool ReadAll(int fd, const Pause& pause);
    // Keeps a piece of the file's bytes and counts it for the detection.
    void KeepBytes(CTesMem&& bytes);
    void DetectCharset();
    bool DecodeAll(const Pause& pause);
    // Moves the unfinished last line of every piece to the front of the next one.
    bool CompleteLines(const Pause& pause);

    int64_t m_ReadSize;
    std::deque<CTesMem> m_Bytes;
    std::deque<CWString> m_Texts;
    size_t m_Next = 0;
    uint8_t m_Lead[FileLeadSize] = {};
    size_t m_LeadSize = 0;
    int64_t m_Size = 0;
    rg_Korvel_MingLingJi::Utf8Tally m_Tally;
    CWString m_Charset;
    int32_t m_MarkLength = 0;
};

}  // namespace rg_tessur_app
