#include "engine/log_text_feed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "foundation/charset.h"
#include "foundation/text_file.h"

namespace rg_tessur_app {
namespace {

// Opens a regular file for reading; -1 for anything else. Opening does not wait for a writer
// (a named pipe would block there), and only a regular file is read.
int OpenRegularFile(const CWString& path)
{
    const std::string native = TextToNativePath(path.View());
    if (native.empty())
        return -1;
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads up to `size` bytes; the count read (0 at the end), or -1 on an error.
int64_t ReadSome(int fd, uint8_t* into, int64_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, static_cast<size_t>(size));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// The offset behind the last LF among the bytes [from, size), else behind the last CR there that
// is known to end a line; 0 when there is neither. A CR that ends the bytes read so far may be
// the first half of a CRLF, so no cut is made behind it. A cut never splits a character of UTF-8
// or of the code pages.
size_t CutBehindLastBreak(const uint8_t* bytes, size_t from, size_t size)
{
    if (size <= from)
        return 0;
    if (const void* at = ::memrchr(bytes + from, '\n', size - from))
        return static_cast<size_t>(static_cast<const uint8_t*>(at) - bytes) + 1;
    // No LF here, so a CR before the last byte is followed by another byte than LF.
    if (size - from < 2)
        return 0;
    if (const void* at = ::memrchr(bytes + from, '\r', size - 1 - from))
        return static_cast<size_t>(static_cast<const uint8_t*>(at) - bytes) + 1;
    return 0;
}

// A digest of a piece's bytes that tells whether the file still holds them: four lanes of
// 8-byte words, rotated and multiplied apart (the rotation carries the high bits back down),
// so that it costs little beside reading the bytes.
uint64_t PieceDigest(const uint8_t* bytes, size_t size)
{
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    uint64_t lanes[4] = {size, 1, 2, 3};
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (size_t k = 0; k < 4; ++k) {
            uint64_t word;
            std::memcpy(&word, bytes + i + 8 * k, 8);
            lanes[k] = std::rotl(lanes[k] ^ word, 31) * kPrime;
        }
    }
    for (; i < size; ++i)
        lanes[i % 4] = std::rotl(lanes[i % 4] ^ bytes[i], 31) * kPrime;
    uint64_t digest = 0;
    for (const uint64_t lane : lanes)
        digest = (digest ^ lane ^ (lane >> 29)) * kPrime;
    return digest;
}

bool IsUtf16(const CWString& charset)
{
    CWString upper = charset;
    upper.MakeUpper();
    return upper == u"UTF-16" || upper == u"UTF-16LE" || upper == u"UTF-16BE";
}

}  // namespace

LogTextFeed::~LogTextFeed()
{
    if (m_File >= 0)
        ::close(m_File);
}

LogTextFeed::Outcome LogTextFeed::Load(const CWString& path, const Pause& pause)
{
    m_CurrentPiece = kNoPiece;
    m_File = OpenRegularFile(path);
    if (m_File < 0)
        return Outcome::Unreadable;
    if (!ReadAll(pause))
        return m_Size < 0 ? Outcome::Unreadable : Outcome::Stopped;
    DetectCharset();
    switch (ClassifyFileLead(std::span<const uint8_t>(m_Lead, m_LeadSize), IsUtf16(m_Charset))) {
    case FileLead::Compressed:
        return Outcome::Compressed;
    case FileLead::Binary:
        return Outcome::Binary;
    case FileLead::Text:
        break;
    }
    if (IsUtf16(m_Charset)) {
        if (!DecodeAll(pause) || !CompleteLines(pause))
            return m_Charset.IsEmpty() ? Outcome::Unreadable : Outcome::Stopped;
        m_Decoded = true;
        return Outcome::Read;
    }
    // The other charsets decode a piece when it is wanted; one that cannot be decoded shows at
    // the first piece.
    std::u16string_view text;
    if (!m_Pieces.empty() && !PieceText(0, m_Current, text)) {
        m_Charset.Clear();
        return Outcome::Unreadable;
    }
    if (!m_Pieces.empty())
        m_CurrentPiece = 0;
    return Outcome::Read;
}

bool LogTextFeed::ReadStart(const Pause& pause, bool& ended)
{
    CTesMem pending;
    size_t consumed = 0;
    for (;;) {
        const int64_t old = pending.GetSize();
        const int64_t got = ReadSome(m_File, pending.SetSize(old + m_ReadSize) + old, m_ReadSize);
        if (got < 0) {
            m_Size = -1;
            return false;
        }
        consumed += static_cast<size_t>(got);
        pending.SetSize(old + got);
        ended = got == 0;
        if (pending.GetSize() > 0) {
            // The zero bytes in front of the text go before detection, as when a whole file is
            // read. A run that fills what was read so far goes by pairs, so that the rule for
            // an odd run sees the run whole; that rule also needs the byte after the next one.
            const uint8_t* data = pending.GetData();
            const int64_t size = pending.GetSize();
            int64_t zeros = 0;
            while (zeros < size && data[zeros] == 0)
                ++zeros;
            if (zeros == size && got > 0) {
                pending.Remove(0, zeros - zeros % 2);
            } else if (zeros + 1 < size || got == 0) {
                rg_Korvel_MingLingJi::DropLeadingZeroRun(pending);
                ended = got == 0;
                break;
            }
        }
        if (ended)
            break;
        if (!pause())
            return false;
    }
    const size_t size = static_cast<size_t>(pending.GetSize());
    m_WindowStart = consumed - size;
    m_Window.resize(size + static_cast<size_t>(m_ReadSize));
    if (size)
        std::memcpy(m_Window.data(), pending.GetData(), size);
    m_Used = size;
    return true;
}

bool LogTextFeed::ReadAll(const Pause& pause)
{
    bool ended = false;
    if (!ReadStart(pause, ended))
        return false;
    // Where the bytes not yet searched for a line break start in the window.
    size_t from = 0;
    for (;;) {
        const size_t cut = CutBehindLastBreak(m_Window.data(), from, m_Used);
        if (cut > 0)
            KeepPiece(cut);
        if (ended)
            break;
        if (!pause())
            return false;
        if (m_Window.size() < m_Used + static_cast<size_t>(m_ReadSize))
            m_Window.resize(m_Used + static_cast<size_t>(m_ReadSize));
        const int64_t got = ReadSome(m_File, m_Window.data() + m_Used, m_ReadSize);
        if (got < 0) {
            m_Size = -1;
            return false;
        }
        from = m_Used;
        m_Used += static_cast<size_t>(got);
        ended = got == 0;
    }
    if (m_Used > 0)
        KeepPiece(m_Used);
    std::vector<uint8_t>().swap(m_Window);
    return true;
}

void LogTextFeed::KeepPiece(size_t size)
{
    const uint8_t* data = m_Window.data();
    for (size_t i = 0; i < size && m_LeadSize < sizeof m_Lead; ++i)
        m_Lead[m_LeadSize++] = data[i];
    m_Tally.Add(rg_Korvel_MingLingJi::TallyUtf8(data, size));
    m_Size += static_cast<int64_t>(size);
    m_Pieces.push_back({m_WindowStart, m_WindowStart + size, PieceDigest(data, size)});
    // What follows the cut (part of a line) moves to the front of the window.
    std::memmove(m_Window.data(), data + size, m_Used - size);
    m_Used -= size;
    m_WindowStart += size;
}

bool LogTextFeed::ReadPiece(size_t k, plat::LargeMemory& bytes) const
{
    const Range& piece = m_Pieces[k];
    const size_t size = piece.end - piece.begin;
    // A buffer of huge pages, used again for every piece: the pieces of a log pass through one
    // or two pages of it, faulted in once.
    if (bytes.Size() < size)
        bytes = plat::LargeMemory(std::max(size, kPieceBuffer));
    const bool room = bytes.Size() >= size;
    size_t done = 0;
    while (room && done < size) {
        const ssize_t got = ::pread(m_File, bytes.Data() + done, size - done, static_cast<off_t>(piece.begin + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    if (done == size && PieceDigest(bytes.Data(), size) == piece.digest)
        return true;
    m_ReadFailed = true;
    return false;
}

void LogTextFeed::DetectCharset()
{
    using rg_Korvel_MingLingJi::DetectTextCharset;
    // The start of the file decides when it holds a mark or zero bytes; otherwise the decision
    // rests on all the bytes, which no single piece holds.
    m_MarkLength = 0;
    const CTesMem lead(m_Lead, static_cast<int64_t>(std::min<size_t>(m_LeadSize, 4)));
    m_Charset = DetectTextCharset(lead, 0, &m_MarkLength, {});
    if (m_MarkLength != 0 || m_Charset == u"UTF-16" || m_Charset == u"UTF-16BE")
        return;
    m_Charset = m_Tally.Verdict(static_cast<size_t>(m_Size)) ? CWString(u"UTF-8")
                                                             : DetectTextCharset(CTesMem(), 0, nullptr, {});
}

bool LogTextFeed::DecodeAll(const Pause& pause)
{
    m_Texts.resize(m_Pieces.size());
    plat::LargeMemory bytes;
    // A piece's bytes behind the byte-order mark, with the byte of a UTF-16 unit that the piece
    // before it cut in two in front: a unit goes whole into the piece where it ends.
    std::vector<uint8_t> units;
    for (size_t k = 0; k < m_Pieces.size(); ++k) {
        if (!ReadPiece(k, bytes)) {
            m_Charset.Clear();
            return false;
        }
        const size_t size = m_Pieces[k].end - m_Pieces[k].begin;
        const size_t skip = k == 0 ? std::min(static_cast<size_t>(m_MarkLength), size) : 0;
        units.insert(units.end(), bytes.Data() + skip, bytes.Data() + size);
        const bool cut = units.size() % 2 != 0 && k + 1 < m_Pieces.size();
        CWString charset = m_Charset;
        if (!rg_Korvel_MingLingJi::DecodeBytesToText(units.data(), units.size() - (cut ? 1 : 0), charset, {},
                                                     m_Texts[k])) {
            m_Charset.Clear();
            return false;
        }
        if (cut)
            units.erase(units.begin(), units.end() - 1);
        else
            units.clear();
        if (!pause())
            return false;
    }
    return true;
}

bool LogTextFeed::CompleteLines(const Pause& pause)
{
    // Units at the front of the current piece that are known to hold no line break. A line that
    // spans many pieces (UTF-16 text is cut after any 0x0A or 0x0D byte, and many characters hold
    // one) grows by appending, and only what was appended is searched, so the work stays linear.
    size_t searched = 0;
    for (size_t i = 0; i + 1 < m_Texts.size(); ++i) {
        CWString& text = m_Texts[i];
        const std::u16string_view view = text.View();
        const std::u16string_view next = m_Texts[i + 1].View();
        if (view.empty() || view.back() == u'\n' ||
            (view.back() == u'\r' && (next.empty() || next.front() != u'\n'))) {
            searched = 0;
            continue;
        }
        // The unfinished line: behind the last LF, or behind the last CR that no LF follows. A CR
        // that ended the part searched before may have become a break now that units follow it.
        const size_t from = searched > 0 ? searched - 1 : 0;
        size_t cut = 0;
        for (size_t k = view.size(); k-- > from;) {
            if (view[k] == u'\n' || (view[k] == u'\r' && k + 1 < view.size() && view[k + 1] != u'\n')) {
                cut = k + 1;
                break;
            }
        }
        if (cut == 0) {
            // The whole piece is one unfinished line: the next piece is appended to it, and the
            // joined text takes the next piece's place.
            searched = view.size();
            text.Append(next.data(), static_cast<int64_t>(next.size()));
            m_Texts[i + 1] = std::move(text);
            text = CWString();
        } else {
            CWString joined;
            char16_t* units = joined.SetLength(static_cast<int64_t>(view.size() - cut + next.size()));
            std::copy(view.begin() + static_cast<std::ptrdiff_t>(cut), view.end(), units);
            std::copy(next.begin(), next.end(), units + (view.size() - cut));
            searched = view.size() - cut;
            m_Texts[i + 1] = std::move(joined);
            text.SetLength(static_cast<int64_t>(cut));
        }
        if (!pause())
            return false;
    }
    return true;
}

bool LogTextFeed::PieceText(size_t k, Scratch& scratch, std::u16string_view& text) const
{
    if (k >= m_Pieces.size())
        return false;
    if (m_Decoded) {
        // A copy, so that the piece can be forgotten while its text is still worked on.
        const std::u16string_view piece = m_Texts[k].View();
        char16_t* units = scratch.text.SetLength(static_cast<int64_t>(piece.size()));
        std::copy(piece.begin(), piece.end(), units);
        text = std::u16string_view(units, piece.size());
        return true;
    }
    if (!ReadPiece(k, scratch.bytes))
        return false;
    const size_t size = m_Pieces[k].end - m_Pieces[k].begin;
    const size_t skip = k == 0 ? std::min(static_cast<size_t>(m_MarkLength), size) : 0;
    CWString charset = m_Charset;
    if (!rg_Korvel_MingLingJi::DecodeBytesToText(scratch.bytes.Data() + skip, size - skip, charset, {},
                                                 scratch.text))
        return false;
    text = scratch.text.View();
    return true;
}

bool LogTextFeed::Next(CWString& text)
{
    if (m_Next >= m_Pieces.size())
        return false;
    // The first piece is asked for again after each rewind (layout detection, then the import):
    // it is decoded once.
    std::u16string_view piece;
    if (m_CurrentPiece == m_Next) {
        piece = m_Current.text.View();
    } else {
        if (!PieceText(m_Next, m_Current, piece))
            return false;
        m_CurrentPiece = m_Next;
    }
    ++m_Next;
    text = CWConstString(piece.data(), static_cast<int64_t>(piece.size()));
    return true;
}

void LogTextFeed::Forget(size_t k)
{
    k = std::min(k, m_Pieces.size());
    if (k <= m_Forgotten)
        return;
    // Only a UTF-16 log holds its pieces: the others are read again from the file.
    if (m_Decoded) {
        for (size_t i = m_Forgotten; i < k; ++i)
            m_Texts[i] = CWString();
    }
    m_Forgotten = k;
}

}  // namespace rg_tessur_app
