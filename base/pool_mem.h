// The process-wide small-block pool that objects, texts and byte sets allocate from.
#pragma once

#include <cstddef>

// One 4 MiB block cut into 16,384 blocks of 256 bytes on a free list guarded by a spin word.
// Requests of up to 256 bytes take a block from the list; larger requests, and any request
// while the list is empty, go to the process heap. Freeing tells the two apart by address.
// Every function ends the process with exit code -1 when no memory can be had: callers never
// see an allocation failure.
namespace CPoolMem {

inline constexpr size_t kBlockSize = 256;
inline constexpr size_t kBlockCount = 16384;

// A block of at least `size` bytes (a size of 0 still gives a valid block).
void* Allocate(size_t size);

// Resizes a block from Allocate; a null block is allocated. A pool block asked to hold at most
// 256 bytes stays where it is; asked to hold more it moves to the heap with its 256 bytes.
void* Reallocate(void* block, size_t size);

// Returns a block from Allocate or Reallocate; null is ignored.
void Free(void* block);

// True when the address lies inside the pool's own 4 MiB block.
bool IsPoolBlock(const void* block);

// How many 256-byte blocks are on the free list right now (for tests and diagnostics).
size_t FreeBlockCount();

}  // namespace CPoolMem
