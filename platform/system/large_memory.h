// Large buffers taken straight from the system, and giving freed heap memory back to it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// A zero-filled buffer of its own pages, advised for transparent huge pages: filling it costs
// one page fault per 2 MiB instead of one per 4 KiB, and freeing it gives its memory back to
// the system at once. Meant for buffers of megabytes; a smaller one still takes whole pages.
class LargeMemory {
public:
    LargeMemory() = default;
    // `size` bytes; an empty buffer when the system has none to give.
    explicit LargeMemory(size_t size);
    ~LargeMemory();
    LargeMemory(LargeMemory&& other) noexcept;
    LargeMemory& operator=(LargeMemory&& other) noexcept;
    LargeMemory(const LargeMemory&) = delete;
    LargeMemory& operator=(const LargeMemory&) = delete;

    uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    bool IsEmpty() const { return m_Data == nullptr; }

    // Grows or shrinks the buffer to `size` bytes, keeping its content (the data may move).
    // False, with the buffer unchanged, when the system has no room.
    bool Resize(size_t size);
    // Gives the whole pages inside [offset, offset + size) back to the system (whole huge pages
    // in a buffer of 2 MiB or more); they read as zero afterwards. Returns the offset up to which
    // memory is given back: the next call can start there.
    size_t Release(size_t offset, size_t size);

private:
    void Free();

    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Mapped = 0;
};

// Gives the heap's free memory back to the system, after a large amount of it has been freed
// (a grid of millions of rows cleared).
void ReturnFreeHeapMemory();

}  // namespace plat
