/*
 * Provides large anonymous memory mappings that can grow, shrink and give back pages, aligned to 2
 * MiB huge pages when they are big enough. LargeMemory keeps the requested size in m_Size and the
 * page-rounded mapped length in m_Mapped; munmap and mremap work on m_Mapped. Moves transfer
 * ownership and leave the source empty.
 */
#include "platform/system/large_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace plat {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t PageSize()
{
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

// A mapping of `size` bytes (a multiple of the page size) that starts on a huge-page boundary
// when it is large enough to hold one; null when there is no room.
uint8_t* Map(size_t size)
{
    // Mapping 2 MiB extra guarantees an aligned start inside the mapping. For 4 MiB, 6 MiB is
    // mapped; if it starts 1 MiB past a boundary, a 1 MiB head and a 1 MiB tail are unmapped.
    const size_t slack = size >= kHugePage ? kHugePage : 0;
    void* raw = ::mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<uint8_t*>(raw);
    if (slack) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(start);
        auto* aligned = reinterpret_cast<uint8_t*>(RoundUp(address, kHugePage));
        if (aligned > start)
            ::munmap(start, static_cast<size_t>(aligned - start));
        const size_t tail = static_cast<size_t>(start + size + slack - (aligned + size));
        if (tail)
            ::munmap(aligned + size, tail);
        start = aligned;
        ::madvise(start, size, MADV_HUGEPAGE);
    }
    return start;
}

}  // namespace

LargeMemory::LargeMemory(size_t size)
{
    if (size == 0)
        return;
    // With 4 KiB pages a request of 5000 bytes maps 8192, and m_Size stays 5000.
    const size_t mapped = RoundUp(size, PageSize());
    m_Data = Map(mapped);
    if (m_Data) {
        m_Size = size;
        m_Mapped = mapped;
    }
}

LargeMemory::~LargeMemory() { Free(); }

LargeMemory::LargeMemory(LargeMemory&& other) noexcept
    : m_Data(std::exchange(other.m_Data, nullptr)),
      m_Size(std::exchange(other.m_Size, 0)),
      m_Mapped(std::exchange(other.m_Mapped, 0))
{
}

LargeMemory& LargeMemory::operator=(LargeMemory&& other) noexcept
{
    if (this != &other) {
        Free();
        m_Data = std::exchange(other.m_Data, nullptr);
        m_Size = std::exchange(other.m_Size, 0);
        m_Mapped = std::exchange(other.m_Mapped, 0);
    }
    return *this;
}

void LargeMemory::Free()
{
    if (m_Data)
        ::munmap(m_Data, m_Mapped);
    m_Data = nullptr;
    m_Size = 0;
    m_Mapped = 0;
}

bool LargeMemory::Resize(size_t size)
{
    if (size == 0) {
        Free();
        return true;
    }
    const size_t mapped = RoundUp(size, PageSize());
    // Without a mapping, this is a fresh map; a mapping failure leaves the object empty and
    // returns false.
    if (!m_Data) {
        *this = LargeMemory(size);
        return !IsEmpty();
    }
    if (mapped != m_Mapped) {
        // The mapping may move, so pointers taken before the call are invalid afterwards; contents
        // are kept up to the smaller length.
        void* moved = ::mremap(m_Data, m_Mapped, mapped, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            return false;
        m_Data = static_cast<uint8_t*>(moved);
        m_Mapped = mapped;
        if (mapped >= kHugePage)
            ::madvise(m_Data, mapped, MADV_HUGEPAGE);
    }
    // A size change inside the same page count, such as 5000 to 6000, only updates m_Size.
    m_Size = size;
    return true;
}

size_t LargeMemory::Release(size_t offset, size_t size)
{
    if (!m_Data || offset >= m_Size)
        return offset;
    // Splitting a huge page to give back part of it would cost more than it gains.
    const size_t unit = m_Mapped >= kHugePage ? kHugePage : PageSize();
    const uintptr_t base = reinterpret_cast<uintptr_t>(m_Data);
    const uintptr_t begin = RoundUp(base + offset, unit);
    // Only whole units inside the range are released. With 4 KiB pages, offset 100 and size 10000
    // release bytes 4096 to 8192 and return 8192; those pages read as zeros when next touched.
    const uintptr_t end = (base + std::min(offset + size, m_Size)) / unit * unit;
    if (begin >= end)
        return offset;
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    return end - base;
}

// Asks the C allocator to hand freed heap memory back to the system.
void ReturnFreeHeapMemory() { ::malloc_trim(0); }

}  // namespace plat
