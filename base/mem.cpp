/*
 * Implements the byte set. Sizing rounds the capacity to steps, editing copes with source bytes
 * that lie inside the block, and there are search, hashing, hex and text dumps, whole-file reading
 * and writing, and a stream form with a 32-bit count. The inline SetSize is the fast path that
 * only moves the size; Resize does every allocation through CPoolMem and keeps the capacity above
 * the size. Assign, AppendSlow and Replace first detect a source pointer that points into the
 * block, because a reallocation would leave that pointer dangling.
 */
#include "base/mem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "base/convert.h"
#include "base/stream.h"
#include "base/wstring.h"

CTesMem::CTesMem(const CWString& text) : m_Step(kDefaultStep)
{
    // The length counts UTF-16 code units, two bytes each.
    Assign(text.GetText(), text.GetLength() * 2);
}

CTesMem::CTesMem(const CTesMem& other) : CTesObject(other), m_Step(other.m_Step)
{
    Assign(other.m_Data, other.m_Size);
}

CTesMem::CTesMem(CTesMem&& other) noexcept
    : CTesObject(other),
      m_Data(other.m_Data),
      m_Capacity(other.m_Capacity),
      m_Size(other.m_Size),
      m_Step(other.m_Step)
{
    // The source is left with null data and size 0, which keeps the rule that data is null exactly
    // when the size is 0.
    other.m_Data = nullptr;
    other.m_Capacity = 0;
    other.m_Size = 0;
}

CTesMem& CTesMem::operator=(const CTesMem& other)
{
    if (this != &other) {
        CTesObject::operator=(other);
        // The target keeps its own grow step; only the base part and the bytes are copied.
        Assign(other.m_Data, other.m_Size);
    }
    return *this;
}

CTesMem& CTesMem::operator=(CTesMem&& other) noexcept
{
    if (this != &other) {
        CTesObject::operator=(other);
        // The old block is freed before the other's block is taken; the self-check keeps a
        // self-move from freeing the only block.
        CPoolMem::Free(m_Data);
        m_Data = other.m_Data;
        m_Capacity = other.m_Capacity;
        m_Size = other.m_Size;
        other.m_Data = nullptr;
        other.m_Capacity = 0;
        other.m_Size = 0;
    }
    return *this;
}

uint8_t* CTesMem::Resize(int64_t n)
{
    // When the size is unchanged and the capacity is still above it, the block is kept as it is.
    if (n == m_Size && (n == 0 || n < m_Capacity))
        return m_Data;
    if (n <= 0) {
        CPoolMem::Free(m_Data);
        m_Data = nullptr;
        m_Capacity = 0;
        m_Size = 0;
        return nullptr;
    }
    const int64_t step = Step();
    // A capacity past the largest count cannot be had: asking for the largest size there is
    // fails as running out of memory does, never leaving a block smaller than n.
    const int64_t steps = n / step + 1;
    // The capacity is one whole step above n. For example, with step 64, n = 100 gives 2 steps =
    // 128, and n = 128 gives 192, so the capacity always exceeds n.
    int64_t capacity = steps > INT64_MAX / step ? INT64_MAX : step * steps;
    if (!m_Data) {
        m_Data = static_cast<uint8_t*>(CPoolMem::Allocate(static_cast<size_t>(capacity)));
        m_Capacity = capacity;
    } else if (m_Capacity <= n) {
        // Geometric beyond the step: a block grown by small appends is moved O(log n) times.
        const int64_t grown = m_Capacity + m_Capacity / 2;
        if (capacity != INT64_MAX)
            capacity = std::max(capacity, step * ((grown + step - 1) / step));
        m_Data = static_cast<uint8_t*>(CPoolMem::Reallocate(m_Data, static_cast<size_t>(capacity)));
        m_Capacity = capacity;
    } else if (m_Capacity - n > step && n < m_Capacity / 2) {
        m_Data = static_cast<uint8_t*>(CPoolMem::Reallocate(m_Data, static_cast<size_t>(capacity)));
        m_Capacity = capacity;
    }
    m_Size = n;
    return m_Data;
}

uint8_t* CTesMem::Reserve(int64_t n)
{
    // The content is dropped first, so the old bytes are freed rather than copied by a
    // reallocation.
    if (m_Size != 0)
        Resize(0);
    return Resize(n);
}

void CTesMem::Assign(const void* data, int64_t size)
{
    if (size <= 0) {
        Resize(0);
        return;
    }
    if (data && Overlaps(data)) {
        CTesMem copy(data, size);  // a piece of ourselves: take it before reallocating
        *this = std::move(copy);
        return;
    }
    // data lies outside the block here, so it stays valid even if SetSize moves the block.
    uint8_t* target = SetSize(size);
    if (data)
        std::memcpy(target, data, static_cast<size_t>(size));
    else
        std::memset(target, 0, static_cast<size_t>(size));
}

void CTesMem::AppendSlow(const void* data, int64_t size)
{
    // The source is noted as an offset before SetSize can move the block, and read back from the
    // new block after it. memmove is used because source and target may share the block.
    int64_t offset = Overlaps(data) ? static_cast<const uint8_t*>(data) - m_Data : -1;
    int64_t old = m_Size;
    uint8_t* target = SetSize(old + size) + old;
    if (!data)
        std::memset(target, 0, static_cast<size_t>(size));
    else
        std::memmove(target, offset >= 0 ? m_Data + offset : data, static_cast<size_t>(size));
}

void CTesMem::AppendText(const char16_t* text)
{
    if (text)
        Append(text, static_cast<int64_t>(std::char_traits<char16_t>::length(text)) * 2);
}

void CTesMem::AppendTextZ(const char16_t* text)
{
    AppendText(text);
    // The zero unit is appended even for a null text.
    AppendValue<char16_t>(0);
}

void CTesMem::Replace(int64_t pos, int64_t length, const void* data, int64_t count)
{
    pos = std::max<int64_t>(pos, 0);
    count = std::max<int64_t>(count, 0);
    // A position at or past the end appends all count bytes, and length is ignored.
    if (pos >= m_Size) {
        Append(data, count);
        return;
    }
    length = std::clamp<int64_t>(length, 0, m_Size - pos);
    // A source inside the block is copied out first, since moving the tail or resizing could
    // overwrite or free it.
    if (data && Overlaps(data)) {
        CTesMem copy(data, count);
        Replace(pos, length, copy.m_Data, count);
        return;
    }
    int64_t tail = m_Size - pos - length;
    int64_t newSize = m_Size - length + count;
    if (newSize == 0) {
        Resize(0);
        return;
    }
    // When the content grows, the block is grown before the tail moves right, so there is room for
    // it. When it shrinks, the tail moves left first, so a shrinking reallocation cannot cut it
    // off. For example, size 10 and Replace(2, 3, data, 5) give a tail of 5 bytes moved from 5 to
    // 7 and a new size of 12.
    if (count > length) {
        SetSize(newSize);
        std::memmove(m_Data + pos + count, m_Data + pos + length, static_cast<size_t>(tail));
    } else {
        std::memmove(m_Data + pos + count, m_Data + pos + length, static_cast<size_t>(tail));
        SetSize(newSize);
    }
    if (count > 0) {
        if (data)
            std::memcpy(m_Data + pos, data, static_cast<size_t>(count));
        else
            std::memset(m_Data + pos, 0, static_cast<size_t>(count));
    }
}

void CTesMem::Remove(int64_t pos, int64_t length)
{
    if (length <= 0 || m_Size == 0)
        return;
    if (pos < 0) {
        // For example, size 10 and Remove(-1, 3) remove the bytes 7 to 9; a length above the size
        // removes everything.
        length = std::min(length, m_Size);
        pos = m_Size - length;
    }
    if (pos >= m_Size)
        return;
    Replace(pos, length, nullptr, 0);
}

CTesMem CTesMem::Mid(int64_t start, int64_t length) const
{
    CTesMem result;
    if (start < 0 || start >= m_Size || length <= 0)
        return result;
    // The length is cut at the end, so for size 10 Mid(8, 5) gives 2 bytes.
    result.Assign(m_Data + start, std::min(length, m_Size - start));
    return result;
}

CTesMem CTesMem::Right(int64_t n) const
{
    CTesMem result;
    if (n <= 0 || m_Size == 0)
        return result;
    n = std::min(n, m_Size);
    result.Assign(m_Data + m_Size - n, n);
    return result;
}

int64_t CTesMem::Find(const CTesMem& pattern, int64_t start) const
{
    return Find(pattern.m_Data, pattern.m_Size, start);
}

int64_t CTesMem::Find(const void* pattern, int64_t patternSize, int64_t start) const
{
    if (!pattern || patternSize <= 0)
        return -1;
    // A start below 0 counts as 0, and a start beyond the size finds nothing unless the pattern
    // fits.
    start = std::clamp<int64_t>(start, 0, m_Size);
    if (m_Size - start < patternSize)
        return -1;
    std::string_view hay(reinterpret_cast<const char*>(m_Data), static_cast<size_t>(m_Size));
    std::string_view needle(static_cast<const char*>(pattern), static_cast<size_t>(patternSize));
    size_t at = hay.find(needle, static_cast<size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
}

uint32_t CTesMem::Hash(const void* data, int64_t size)
{
    if (size <= 0 || !data)
        return 0;
    auto* bytes = static_cast<const uint8_t*>(data);
    // The hash is seeded with the size, and words are read with memcpy, so no alignment is needed.
    // Arithmetic wraps modulo 2^32. For example, the bytes 1 0 0 0 2 give 5, then 5 × 5 + 1 = 26,
    // then 26 × 5 + 2 = 132.
    uint32_t h = static_cast<uint32_t>(size);
    int64_t words = size / 4;
    for (int64_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, bytes + i * 4, 4);
        h = h * 5 + w;
    }
    for (int64_t i = words * 4; i < size; ++i)
        h = h * 5 + bytes[i];
    return h & 0x7FFFFFFFu;
}

CWString CTesMem::ToHex() const
{
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    CWString out;
    // Two units are written per byte, so the byte 0xAB becomes "AB".
    char16_t* p = out.SetLength(m_Size * 2);
    for (int64_t i = 0; i < m_Size; ++i) {
        p[2 * i] = kDigits[m_Data[i] >> 4];
        p[2 * i + 1] = kDigits[m_Data[i] & 15];
    }
    return out;
}

int64_t CTesMem::LoadFile(const CWString& path)
{
    // The data is cleared first, so every failure below leaves no data.
    Resize(0);
    std::string native = TextToNativePath(path);
    if (native.empty())
        return -1;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file)
        return -1;
    // A folder opens on this platform but reads as an error; its "size" is meaningless.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return -1;
    }
    // Read in large pieces until the end: the size known up front may be wrong for special
    // files, and the result must be exactly what was read.
    int64_t expected = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        // The reported size only chooses the first chunk. A chunk of expected + 1 lets a file of
        // that size end with a short read in one call. For example, a 1 MiB file is read with a
        // chunk of 1048577 and gets 1048576 bytes.
        expected = std::max<int64_t>(ftello(file), 0);
        std::fseek(file, 0, SEEK_SET);
    }
    int64_t chunk = std::max<int64_t>(expected + 1, 1 << 16);
    int64_t total = 0;
    bool failed = false;
    for (;;) {
        // The buffer is grown to hold a full chunk, then trimmed to the bytes really read after
        // the loop; an empty file ends with size 0 and no data.
        uint8_t* data = SetSize(total + chunk);
        size_t got = std::fread(data + total, 1, static_cast<size_t>(chunk), file);
        total += static_cast<int64_t>(got);
        if (got < static_cast<size_t>(chunk)) {
            // A short read ends the loop both at the end of the file and on an error; ferror tells
            // the two apart.
            failed = std::ferror(file) != 0;
            break;
        }
        chunk = 1 << 20;
    }
    std::fclose(file);
    if (failed) {
        Resize(0);
        return -1;
    }
    SetSize(total);
    return total;
}

int CTesMem::SaveFile(const CWString& path) const
{
    std::string native = TextToNativePath(path);
    if (native.empty())
        return 0;
    std::FILE* file = std::fopen(native.c_str(), "wb");
    if (!file)
        return 0;
    // An empty byte set writes nothing but still creates or truncates the file.
    bool ok = m_Size == 0 ||
              std::fwrite(m_Data, 1, static_cast<size_t>(m_Size), file) == static_cast<size_t>(m_Size);
    // fclose always runs, and a failed close counts as a failed save.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

bool CTesMem::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    // other is cast to CTesMem only after the base Equals has returned true.
    auto& o = static_cast<const CTesMem&>(other);
    // For size 0 both data pointers are null, so memcmp is skipped.
    return m_Size == o.m_Size && (m_Size == 0 || std::memcmp(m_Data, o.m_Data, m_Size) == 0);
}

void CTesMem::ToText(CWString& out) const
{
    ToText(out, 1024);
}

void CTesMem::ToText(CWString& out, int64_t limit) const
{
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    // The limit is clamped to the size. A limit of 0 on a non-empty set gives only the header line
    // with the shown and left-out counts.
    int64_t shown = std::clamp<int64_t>(limit, 0, m_Size);
    if (shown == m_Size)
        out.Format(u"<字节集> 总共 %d 个字节:", m_Size);
    else
        out.Format(u"<字节集> 总共 %d 个字节,输出了 %d 个,还有 %d 个未被输出.", m_Size, shown,
                   m_Size - shown);
    // Each line shows a 16-byte offset in 8 hex digits, 16 hex columns, and the bytes 32 to 126 as
    // characters, with '.' for the others. A short last line is padded with blanks so the
    // character column lines up; for example, 20 bytes give one full line and one with 4 bytes and
    // 12 blank columns.
    for (int64_t line = 0; line < shown; line += 16) {
        int64_t end = std::min(line + 16, shown);
        out.Append(CWString::Formatted(u"\r\n[%08X]:", line));
        for (int64_t i = line; i < line + 16; ++i) {
            if (i < end) {
                char16_t hex[3] = {u' ', kDigits[m_Data[i] >> 4], kDigits[m_Data[i] & 15]};
                out.Append(hex, 3);
            } else {
                out.Append(u"   ", 3);
            }
        }
        out.Append(u"  ", 2);
        for (int64_t i = line; i < end; ++i)
            out.Append(static_cast<char16_t>(m_Data[i] >= 32 && m_Data[i] < 127 ? m_Data[i] : '.'));
    }
}

bool CTesMem::Load(InStream& stream)
{
    int32_t count = 0;
    // A count that cannot be read leaves the byte set empty.
    if (!stream.ReadCount(count, 1)) {
        Resize(0);
        return false;
    }
    // When the stream cannot tell how much it still holds, the bytes are taken a block at a
    // time, so a false count costs no more memory than the bytes that really came.
    constexpr int64_t kBlock = 1 << 20;
    const int64_t step = stream.Remaining() < 0 ? kBlock : count;
    Resize(0);
    for (int64_t done = 0; done < count;) {
        const int64_t take = std::min<int64_t>(step, count - done);
        // Resize keeps the bytes already read while it grows the block. For example, a count of 3
        // MiB from a stream of unknown length takes three 1 MiB reads. Any failed read empties the
        // byte set.
        if (!stream.Read(Resize(done + take) + done, take)) {
            Resize(0);
            return false;
        }
        done += take;
    }
    return true;
}

bool CTesMem::Save(OutStream& stream) const
{
    // The stream form counts in 32 bits: a larger byte set cannot be written faithfully, and
    // writing a cut count would corrupt everything after it.
    if (m_Size > std::numeric_limits<int32_t>::max()) {
        // Nothing is written for a byte set that is too large, and the stream is marked as failed
        // with kStreamWriteRefused.
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>(m_Size)) && stream.Write(m_Data, m_Size);
}
