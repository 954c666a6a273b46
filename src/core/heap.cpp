#include "core/heap.h"

#include "core/address_sanitizer.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace core {

bool large_pages_allowed()
{
    static const bool allowed = [] {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
    }();
    return allowed;
}

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)                       \
    && !defined(ZOR_ADDRESS_SANITIZER)

namespace {

// MADV_COLLAPSE (Linux 6.1), which the C library's headers may not name yet; an older system
// refuses it.
constexpr int collapse = 25;

// Maps in the whole pages within [begin, end), as large pages where the system gives them: a
// profile's records then cost a handful of pages, not thousands.
bool map_in(std::uintptr_t begin, std::uintptr_t end)
{
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t to = end & ~(page - 1);
    if (to <= from)
        return true;
    void *const first = reinterpret_cast<void *>(from);
    // Only advice: a system without large pages maps in small ones.
    madvise(first, to - from, MADV_HUGEPAGE);
    // The allocator wrote a chunk header into every piece, so each large page's span already
    // holds a small page and a fault there maps small pages only: the spans are made large pages
    // at once instead. A system that cannot do it maps in small pages below.
    constexpr std::uintptr_t large_page = 2 << 20;
    const std::uintptr_t large_from = (from + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t large_to = to & ~(large_page - 1);
    // A collapse would override a setting of "never".
    if (large_to > large_from && large_pages_allowed())
        madvise(reinterpret_cast<void *>(large_from), large_to - large_from, collapse);
    return madvise(first, to - from, MADV_POPULATE_WRITE) == 0;
}

// Pieces smaller than the least size the allocator maps apart (128 KB unless raised) come from
// its heap, side by side.
constexpr size_t piece = 120 << 10;

} // namespace

ReadiedHeap::ReadiedHeap(qint64 bytes)
{
    if (bytes < (qint64(1) << 20))
        return;
    const size_t size = size_t(std::min<qint64>(bytes, qint64(256) << 20));
    std::vector<std::uintptr_t> pieces;
    pieces.reserve(size / piece + 1);
    for (size_t done = 0; done < size; done += piece) {
        void *block = std::malloc(piece);
        if (!block)
            break;
        pieces.push_back(reinterpret_cast<std::uintptr_t>(block));
    }
    if (pieces.empty())
        return;
    std::sort(pieces.begin(), pieces.end());
    // Pieces that follow one another (a chunk's header apart) are mapped in with one call.
    constexpr std::uintptr_t header = 64;
    mapped_ = true;
    std::uintptr_t run = pieces.front();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::uintptr_t end = pieces[i] + piece;
        if (i + 1 < pieces.size() && pieces[i + 1] <= end + header)
            continue;
        mapped_ = map_in(run, end) && mapped_;
        if (i + 1 < pieces.size())
            run = pieces[i + 1];
    }
    // The highest piece stays taken while the reader works: the pieces freed below it join one
    // another, mapped in, for the small allocations that follow, instead of the heap's top, which
    // the allocator gives back to the system as soon as it is large.
    hold_ = reinterpret_cast<void *>(pieces.back());
    pieces.pop_back();
    for (const std::uintptr_t block : pieces)
        std::free(reinterpret_cast<void *>(block));
}

ReadiedHeap::~ReadiedHeap()
{
    if (!hold_)
        return;
    // Freed last, the highest piece joins what the reader left untaken to the heap's top, which
    // the allocator gives back to the system by itself; a trim of the whole heap here would
    // also unmap the pages between the reader's records, which the next allocations fault in
    // again.
    std::free(hold_);
}

void release_free_heap()
{
    malloc_trim(0);
}

#else

ReadiedHeap::ReadiedHeap(qint64) { }

ReadiedHeap::~ReadiedHeap() = default;

void release_free_heap()
{
#if defined(__linux__) && defined(__GLIBC__) && !defined(ZOR_ADDRESS_SANITIZER)
    malloc_trim(0);
#endif
}

#endif

} // namespace core
