/*
 * Implements the byte sources and sinks and the two buffered streams over them. InStream serves
 * reads from its buffer first, then either refills the buffer from the source or reads a large
 * remainder straight into the caller's memory; any shortfall sets a sticky status. OutStream
 * gathers small writes in its buffer and hands them to the sink when the next write would overflow
 * it, at Flush, or directly when one write is at least the buffer's size. InStream::Remaining adds
 * the source's count to the unread buffered bytes, which lets ReadCount refuse counts the rest of
 * the stream cannot hold.
 */
#include "base/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <sys/stat.h>

#include "base/mem.h"

// Stream forms are little-endian and written as the values lie in memory.
static_assert(std::endian::native == std::endian::little);

// A null pointer or a size of 0 or less gives an empty source, so Read and Remaining then return
// 0.
MemorySource::MemorySource(const void* data, int64_t size)
    : m_Data(static_cast<const uint8_t*>(data)), m_Size(data && size > 0 ? size : 0)
{
}

int64_t MemorySource::Read(void* buffer, int64_t n)
{
    // Example: size 10, position 8, n 5 gives count 2. An exhausted source or n of 0 or less gives
    // count 0 or less, which returns 0 without copying.
    int64_t count = std::min(n, m_Size - m_Position);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, m_Data + m_Position, static_cast<size_t>(count));
    m_Position += count;
    return count;
}

int64_t FileSource::Read(void* buffer, int64_t n)
{
    if (!m_File || n <= 0)
        return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(n), m_File));
}

// Gives -1 for no file, a failed fstat, or anything other than a regular file, such as a pipe. A
// position past the end gives 0, not a negative count.
int64_t FileSource::Remaining() const
{
    struct stat info {};
    if (!m_File || fstat(fileno(m_File), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const long position = std::ftell(m_File);
    if (position < 0)
        return -1;
    return std::max<int64_t>(static_cast<int64_t>(info.st_size) - position, 0);
}

bool MemorySink::Write(const void* bytes, int64_t n)
{
    m_Target.Append(bytes, n);
    return true;
}

bool FileSink::Write(const void* bytes, int64_t n)
{
    if (!m_File)
        return false;
    return std::fwrite(bytes, 1, static_cast<size_t>(n), m_File) == static_cast<size_t>(n);
}

// Requested sizes below 16 bytes are raised to 16.
InStream::InStream(StreamSource& source, int64_t bufferSize)
    : m_Source(source), m_Buffer(static_cast<size_t>(std::max<int64_t>(bufferSize, 16)))
{
}

bool InStream::Read(void* buffer, int64_t n)
{
    if (m_Status != kStreamGood)
        return false;
    if (n <= 0)
        return true;
    auto* out = static_cast<uint8_t*>(buffer);
    // Buffered bytes go out first, so bytes already fetched keep their order before anything read
    // later.
    int64_t have = m_Filled - m_Position;
    int64_t first = std::min(have, n);
    if (first > 0) {
        std::memcpy(out, m_Buffer.data() + m_Position, static_cast<size_t>(first));
        m_Position += first;
    }
    int64_t done = first;
    while (done < n) {
        int64_t rest = n - done;
        // Large reads go straight into the caller's buffer; small ones refill ours.
        if (rest >= static_cast<int64_t>(m_Buffer.size())) {
            int64_t got = m_Source.Read(out + done, rest);
            done += std::max<int64_t>(got, 0);
            // When the source is exhausted the loop ends with done < n. A negative result from the
            // source counts as 0 bytes.
            if (got < rest)
                break;
            continue;
        }
        // Position is reset before the refill, so an empty refill leaves the buffer empty.
        // Example: buffer 16, 5 bytes buffered, n 20: 5 are copied, then rest 15 < 16 refills, 15
        // are taken and 1 stays buffered. With n 40, rest 35 goes straight to the caller.
        m_Position = 0;
        m_Filled = std::max<int64_t>(m_Source.Read(m_Buffer.data(), m_Buffer.size()), 0);
        if (m_Filled == 0)
            break;
        int64_t take = std::min(m_Filled, rest);
        std::memcpy(out + done, m_Buffer.data(), static_cast<size_t>(take));
        m_Position = take;
        done += take;
    }
    if (done < n) {
        m_Status = kStreamShortRead;
        return false;
    }
    return true;
}

// Count is zeroed first, so a failed read leaves 0. Example: a value of 10 with bytesEach 4 needs
// 40 bytes; with 30 remaining it fails with -3. When Remaining is -1 only negative values are
// refused.
bool InStream::ReadCount(int32_t& count, int64_t bytesEach)
{
    count = 0;
    int32_t value = 0;
    if (!ReadValue(value))
        return false;
    const int64_t remaining = Remaining();
    const bool fits = value >= 0 && (remaining < 0 || static_cast<int64_t>(value) * std::max<int64_t>(bytesEach, 0) <= remaining);
    if (!fits) {
        Fail(kStreamShortRead);
        return false;
    }
    count = value;
    return true;
}

int64_t InStream::Remaining() const
{
    const int64_t source = m_Source.Remaining();
    if (source < 0)
        return -1;
    return source + (m_Filled - m_Position);
}

OutStream::OutStream(StreamSink& sink, int64_t bufferSize)
    : m_Sink(sink), m_Buffer(static_cast<size_t>(std::max<int64_t>(bufferSize, 16)))
{
}

bool OutStream::Write(const void* bytes, int64_t n)
{
    if (m_Status != kStreamGood)
        return false;
    if (n <= 0)
        return true;
    auto capacity = static_cast<int64_t>(m_Buffer.size());
    // A write that would overflow the buffer flushes it first, so buffered bytes reach the sink
    // before this one. Example: capacity 16, filled 10, n 8 flushes, then buffers 8.
    if (m_Filled + n > capacity && !Flush())
        return false;
    if (n >= capacity) {
        if (!m_Sink.Write(bytes, n)) {
            m_Status = kStreamWriteRefused;
            return false;
        }
        return true;
    }
    std::memcpy(m_Buffer.data() + m_Filled, bytes, static_cast<size_t>(n));
    m_Filled += n;
    return true;
}

bool OutStream::Flush()
{
    if (m_Status != kStreamGood)
        return false;
    if (m_Filled == 0)
        return true;
    // Filled is cleared before the sink is called, so a refused write drops the buffered bytes
    // along with setting -4.
    int64_t count = m_Filled;
    m_Filled = 0;
    if (!m_Sink.Write(m_Buffer.data(), count)) {
        m_Status = kStreamWriteRefused;
        return false;
    }
    return true;
}
