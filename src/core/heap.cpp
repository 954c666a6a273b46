#include "core/heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace core {

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)

namespace {

// Maps in the whole pages within [begin, begin + size), as large pages where the system gives
// them: a profile's records then cost a handful of pages, not thousands.
bool map_in(void *begin, size_t size)
{
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + size) & ~(page - 1);
    if (to <= from)
        return true;
    void *const first = reinterpret_cast<void *>(from);
    // Only advice: a system without large pages maps in small ones.
    madvise(first, to - from, MADV_HUGEPAGE);
    return madvise(first, to - from, MADV_POPULATE_WRITE) == 0;
}

} // namespace

bool ready_heap(qint64 bytes)
{
    if (bytes < (qint64(1) << 20))
        return false;
    const size_t size = size_t(std::min<qint64>(bytes, qint64(256) << 20));
    // The readied pages must outlive their release below, and a later load finds them again: the
    // allocator keeps this much free memory before it gives any back. Blocks as large as a
    // file's text stay in the heap too, where the next file reuses them, instead of being mapped
    // and unmapped (and faulted in) file by file.
    static size_t kept = 0;
    if (2 * size > kept) {
        kept = 2 * size;
        mallopt(M_TRIM_THRESHOLD, int(std::min<size_t>(kept, size_t(1) << 30)));
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }
    // Memory freed by an earlier load is mapped in already.
    if (mallinfo2().fordblks >= size)
        return true;
    // Pieces below the size the allocator maps apart (set above) come from the heap's top, side
    // by side; freed, they join the top again, mapped in, for the small allocations that follow.
    constexpr size_t piece = 16 << 20;
    std::vector<void *> pieces;
    pieces.reserve(size / piece + 1);
    bool mapped = true;
    for (size_t done = 0; done < size && mapped; done += piece) {
        void *block = std::malloc(std::min(piece, size - done));
        if (!block)
            break;
        pieces.push_back(block);
        mapped = map_in(block, std::min(piece, size - done));
    }
    for (void *block : pieces)
        std::free(block);
    return mapped && !pieces.empty();
}

#else

bool ready_heap(qint64)
{
    return false;
}

#endif

} // namespace core
