// COM-style streams over memory, as GDI+ reads images from and saves them to.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);

// Seek origins.
inline constexpr uint32_t STREAM_SEEK_SET = 0;
inline constexpr uint32_t STREAM_SEEK_CUR = 1;
inline constexpr uint32_t STREAM_SEEK_END = 2;

// A reference-counted stream of bytes in memory with a position; writing past the end grows it.
// It is freed when the last reference is released. Any thread may use a stream, one at a time.
class IStream {
public:
    IStream(const IStream&) = delete;
    IStream& operator=(const IStream&) = delete;

    uint32_t AddRef();
    // Drops a reference and frees the stream after the last one; returns the references left.
    uint32_t Release();

    // Up to `size` bytes from the position, which moves past them (fewer at the end: S_FALSE).
    HRESULT Read(void* buffer, uint32_t size, uint32_t* read);
    // Writes at the position, growing the stream as needed.
    HRESULT Write(const void* data, uint32_t size, uint32_t* written);
    // Moves the position; a position before the start is refused.
    HRESULT Seek(int64_t move, uint32_t origin, uint64_t* newPosition);

private:
    friend IStream* SHCreateMemStream(const uint8_t* data, uint32_t size);
    IStream() = default;
    ~IStream() = default;

    std::mutex m_Mutex;
    uint32_t m_References = 1;
    std::vector<uint8_t> m_Bytes;
    uint64_t m_Position = 0;
};

// A new stream holding a copy of `size` bytes (none for null), positioned at 0, with one
// reference; null when the memory cannot be had.
IStream* SHCreateMemStream(const uint8_t* data, uint32_t size);

// The stream's whole length (the position stays); reading exactly `size` bytes (S_FALSE when
// fewer were left); moving back to the start.
HRESULT IStream_Size(IStream* stream, uint64_t* size);
HRESULT IStream_Read(IStream* stream, void* buffer, uint32_t size);
HRESULT IStream_Reset(IStream* stream);

}  // namespace plat
