#include "engine/log_text_feed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "foundation/charset.h"
#include "foundation/text_file.h"

namespace rg_tessur_app {
namespace {

// Closes the file on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_Fd(fd) {}
    ~FileHandle()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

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

// The offset behind the last LF among the bytes [from, size), else behind the last CR there; 0
// when there is neither. A cut there never splits a character of UTF-8 or of the code pages.
int64_t CutBehindLastBreak(const uint8_t* bytes, int64_t from, int64_t size)
{
    const size_t length = static_cast<size_t>(size - from);
    if (length == 0)
        return 0;
    for (const int unit : {'\n', '\r'}) {
        if (const void* at = ::memrchr(bytes + from, unit, length))
            return static_cast<const uint8_t*>(at) - bytes + 1;
    }
    return 0;
}

bool IsUtf16(const CWString& charset)
{
    CWString upper = charset;
    upper.MakeUpper();
    return upper == u"UTF-16" || upper == u"UTF-16LE" || upper == u"UTF-16BE";
}

}  // namespace

LogTextFeed::Outcome LogTextFeed::Load(const CWString& path, const Pause& pause)
{
    FileHandle file(OpenRegularFile(path));
    if (file.Get() < 0)
        return Outcome::Unreadable;
    if (!ReadAll(file.Get(), pause))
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
    if (!DecodeAll(pause) || !CompleteLines(pause))
        return m_Charset.IsEmpty() ? Outcome::Unreadable : Outcome::Stopped;
    return Outcome::Read;
}

bool LogTextFeed::ReadAll(int fd, const Pause& pause)
{
    CTesMem pending;
    bool atStart = true;
    for (;;) {
        const int64_t old = pending.GetSize();
        const int64_t got = ReadSome(fd, pending.SetSize(old + m_ReadSize) + old, m_ReadSize);
        if (got < 0) {
            m_Size = -1;
            return false;
        }
        pending.SetSize(old + got);
        int64_t from = old;
        if (atStart && pending.GetSize() > 0) {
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
                atStart = false;
            }
            from = 0;
        }
        if (got == 0)
            break;
        if (atStart) {
            if (!pause())
                return false;
            continue;
        }
        const int64_t cut = CutBehindLastBreak(pending.GetData(), from, pending.GetSize());
        if (cut > 0) {
            CTesMem rest(pending.GetData() + cut, pending.GetSize() - cut);
            pending.SetSize(cut);
            KeepBytes(std::move(pending));
            pending = std::move(rest);
        }
        if (!pause())
            return false;
    }
    if (!pending.IsEmpty())
        KeepBytes(std::move(pending));
    return true;
}

void LogTextFeed::KeepBytes(CTesMem&& bytes)
{
    const uint8_t* data = bytes.GetData();
    const size_t size = static_cast<size_t>(bytes.GetSize());
    for (size_t i = 0; i < size && m_LeadSize < sizeof m_Lead; ++i)
        m_Lead[m_LeadSize++] = data[i];
    m_Tally.Add(rg_Korvel_MingLingJi::TallyUtf8(data, size));
    m_Size += bytes.GetSize();
    m_Bytes.push_back(std::move(bytes));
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
    const bool utf16 = IsUtf16(m_Charset);
    int64_t skip = m_MarkLength;
    while (!m_Bytes.empty()) {
        CTesMem& bytes = m_Bytes.front();
        // A UTF-16 unit cut in two by a piece's end goes whole into the next piece.
        if (utf16 && (bytes.GetSize() - skip) % 2 != 0 && m_Bytes.size() > 1) {
            const uint8_t last = bytes.GetData()[bytes.GetSize() - 1];
            m_Bytes[1].Replace(0, 0, &last, 1);
            bytes.SetSize(bytes.GetSize() - 1);
        }
        CWString charset = m_Charset;
        CWString text;
        if (!rg_Korvel_MingLingJi::DecodeBytesToText(bytes, skip, charset, {}, text)) {
            m_Charset.Clear();
            return false;
        }
        skip = 0;
        m_Bytes.pop_front();
        m_Texts.push_back(std::move(text));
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

bool LogTextFeed::Next(CWString& text)
{
    if (m_Next >= m_Texts.size())
        return false;
    const CWString& piece = m_Texts[m_Next++];
    text = CWConstString(piece.GetText(), piece.GetLength());
    return true;
}

void LogTextFeed::ForgetRead()
{
    while (m_Next > 1) {
        m_Texts.pop_front();
        --m_Next;
    }
}

}  // namespace rg_tessur_app
