/*
 * Implements the memory stream as a byte vector with a read/write position. Every member call
 * holds the stream's mutex. The free helpers create a stream and combine Seek and Read into
 * getting the size, reading an exact count and rewinding. SHCreateMemStream makes the streams
 * because the constructor and destructor are private. A new stream starts with one reference, and
 * Release deletes it when the count reaches zero.
 */
#include "platform/gdiplus/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace plat {

uint32_t IStream::AddRef()
{
    std::lock_guard lock(m_Mutex);
    return ++m_References;
}

// The count drops under the lock, but the delete happens after the lock is released, because
// destroying the object while holding its own mutex would destroy a locked mutex.
uint32_t IStream::Release()
{
    uint32_t left;
    {
        std::lock_guard lock(m_Mutex);
        left = --m_References;
    }
    if (left == 0)
        delete this;
    return left;
}

HRESULT IStream::Read(void* buffer, uint32_t size, uint32_t* read)
{
    std::lock_guard lock(m_Mutex);
    if (!buffer && size > 0)
        return E_INVALIDARG;
    // The position may lie past the end after a Seek, so the available count is clamped to 0
    // instead of underflowing. For example, 10 bytes at position 12 give 0, and any size above 0
    // returns S_FALSE.
    uint64_t available = m_Position < m_Bytes.size() ? m_Bytes.size() - m_Position : 0;
    auto count = static_cast<uint32_t>(std::min<uint64_t>(size, available));
    if (count > 0)
        std::memcpy(buffer, m_Bytes.data() + m_Position, count);
    m_Position += count;
    if (read)
        *read = count;
    return count == size ? S_OK : S_FALSE;
}

HRESULT IStream::Write(const void* data, uint32_t size, uint32_t* written)
{
    std::lock_guard lock(m_Mutex);
    if (!data && size > 0)
        return E_INVALIDARG;
    // *written is zeroed here, so each failure after this point reports nothing written.
    if (written)
        *written = 0;
    // The end is computed in 64 bits so a large position plus size cannot wrap, and streams are
    // capped at 2^32-1 bytes. Writing past the end leaves the gap zero-filled by resize: writing 3
    // bytes at position 12 of a 10-byte stream gives 15 bytes, with bytes 10 and 11 zero.
    uint64_t end = m_Position + size;
    if (end > std::numeric_limits<uint32_t>::max())
        return E_OUTOFMEMORY;
    try {
        if (end > m_Bytes.size())
            m_Bytes.resize(end);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (size > 0)
        std::memcpy(m_Bytes.data() + m_Position, data, size);
    m_Position = end;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT IStream::Seek(int64_t move, uint32_t origin, uint64_t* newPosition)
{
    std::lock_guard lock(m_Mutex);
    int64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<int64_t>(m_Position); break;
    case STREAM_SEEK_END: base = static_cast<int64_t>(m_Bytes.size()); break;
    default: return E_INVALIDARG;
    }
    // Refuses a result below 0 or above INT64_MAX. Positions past the end are accepted and only
    // affect later reads and writes.
    if ((move < 0 && base + move < 0) || (move > 0 && move > std::numeric_limits<int64_t>::max() - base))
        return E_INVALIDARG;
    m_Position = static_cast<uint64_t>(base + move);
    if (newPosition)
        *newPosition = m_Position;
    return S_OK;
}

IStream* SHCreateMemStream(const uint8_t* data, uint32_t size)
{
    // The nothrow new makes an allocation failure give null instead of an exception. The copy's
    // bad_alloc is caught below, and the half-built stream is deleted for the same reason.
    auto* stream = new (std::nothrow) IStream();
    if (!stream)
        return nullptr;
    try {
        // With null data the stream still holds `size` bytes, all zero.
        if (data)
            stream->m_Bytes.assign(data, data + size);
        else
            stream->m_Bytes.assign(size, 0);
    } catch (const std::bad_alloc&) {
        delete stream;
        return nullptr;
    }
    return stream;
}

HRESULT IStream_Size(IStream* stream, uint64_t* size)
{
    if (!stream || !size)
        return E_INVALIDARG;
    uint64_t position = 0;
    // Saves the position, seeks to the end to learn the length, then seeks back. Only the result
    // of the end seek is returned.
    stream->Seek(0, STREAM_SEEK_CUR, &position);
    HRESULT result = stream->Seek(0, STREAM_SEEK_END, size);
    stream->Seek(static_cast<int64_t>(position), STREAM_SEEK_SET, nullptr);
    return result;
}

HRESULT IStream_Read(IStream* stream, void* buffer, uint32_t size)
{
    if (!stream)
        return E_INVALIDARG;
    uint32_t read = 0;
    HRESULT result = stream->Read(buffer, size, &read);
    // A short read and any error from Read, such as E_INVALIDARG for a null buffer, both come back
    // as S_FALSE.
    return result == S_OK && read == size ? S_OK : S_FALSE;
}

HRESULT IStream_Reset(IStream* stream)
{
    return stream ? stream->Seek(0, STREAM_SEEK_SET, nullptr) : E_INVALIDARG;
}

}  // namespace plat
