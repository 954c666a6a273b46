#include "core/heap.h"

#include "core/address_sanitizer.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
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

// The system's page, and its large page (0 where it gives none), asked once.
std::uintptr_t page_size()
{
    static const std::uintptr_t size = std::uintptr_t(std::max(sysconf(_SC_PAGESIZE), 1L));
    return size;
}

std::uintptr_t large_page_size()
{
    static const std::uintptr_t size = [] {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
        if (!setting.open(QIODevice::ReadOnly))
            return std::uintptr_t(0);
        bool ok = false;
        const qulonglong bytes = setting.readAll().trimmed().toULongLong(&ok);
        // A size that is no multiple of the page (or no power of two) readies nothing wrong.
        const bool whole = ok && bytes > page_size() && (bytes & (bytes - 1)) == 0;
        return whole ? std::uintptr_t(bytes) : std::uintptr_t(0);
    }();
    return size;
}

// Maps in the whole pages within [begin, end).
bool map_in(std::uintptr_t begin, std::uintptr_t end)
{
    const std::uintptr_t page = page_size();
    const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t to = end & ~(page - 1);
    return to <= from
        || madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE) == 0;
}

// Makes large pages of the large page spans that the pieces mostly fill. The allocator wrote a
// chunk header into every piece, so each span already holds a small page and a fault there maps
// small pages only: the spans are made large pages at once instead, which keeps what they hold.
// A span is only asked for, not marked: no mark stays on the heap for the system's collector to
// fill the memory given back later with large pages again. A span that other memory shares more
// than half is left, so that the pages between the pieces are not made resident for nothing.
void collapse_spans(const std::vector<std::uintptr_t> &pieces, std::uintptr_t piece)
{
    const std::uintptr_t large = large_page_size();
    // A collapse would override a setting of "never".
    if (large == 0 || !large_pages_allowed())
        return;
    std::uintptr_t span = 0;
    std::uintptr_t filled = 0;
    const auto ask = [&] {
        if (filled * 2 >= large)
            madvise(reinterpret_cast<void *>(span), large, collapse); // refused where it cannot
        filled = 0;
    };
    for (const std::uintptr_t block : pieces) {
        for (std::uintptr_t at = block; at < block + piece;) {
            const std::uintptr_t its_span = at & ~(large - 1);
            const std::uintptr_t until = std::min(block + piece, its_span + large);
            if (its_span != span) {
                ask();
                span = its_span;
            }
            filled += until - at;
            at = until;
        }
    }
    ask();
}

// The range of the allocator's main heap, as the system lists it; none where it lists none.
std::optional<std::pair<std::uintptr_t, std::uintptr_t>> heap_range()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file tells no size: it is read to its end, not while it says bytes are left.
    const QByteArray listing = maps.readAll();
    for (const QByteArray &line : listing.split('\n')) {
        if (!line.trimmed().endsWith("[heap]"))
            continue;
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        bool begin_read = false;
        bool end_read = false;
        const qulonglong begin = line.left(dash).toULongLong(&begin_read, 16);
        const qulonglong end = line.mid(dash + 1, space - dash - 1).toULongLong(&end_read, 16);
        if (dash <= 0 || space <= dash || !begin_read || !end_read || begin >= end)
            return std::nullopt;
        return std::make_pair(std::uintptr_t(begin), std::uintptr_t(end));
    }
    return std::nullopt;
}

// Whether the heap's free memory went back to the system since the last readying.
std::atomic<bool> given_back {false};

// The free memory the heap holds below its top, between what others keep (what a data set left
// when it was let go and its pages given back), is readied too: the reader's small allocations
// take it before the readied pieces, a fault a page otherwise, and in small pages. Its large
// page spans are made large pages (what the others keep in them is kept) and the rest is mapped
// in. Nothing is done while the heap holds little free memory, nor where it is more than twice
// what the reader asked for, so that no memory the reader will not take is made resident.
bool ready_free_memory(size_t asked)
{
    if (mallinfo2().fordblks < (size_t(1) << 20))
        return false;
    const auto heap = heap_range();
    if (!heap || heap->second - heap->first > 2 * asked)
        return false;
    const std::uintptr_t large = large_page_size();
    if (large != 0 && large_pages_allowed()) {
        for (std::uintptr_t span = (heap->first + large - 1) & ~(large - 1);
             span + large <= heap->second; span += large)
            madvise(reinterpret_cast<void *>(span), large, collapse); // refused where it cannot
    }
    return map_in(heap->first, heap->second);
}

// The readied memory is taken from the allocator's heap in pieces as large as a large page's span,
// few calls each taking the heap's top further. An allocator that maps so large a piece apart is
// given it back (it takes that size from its heap thereafter, as after any such piece let go) and
// asked again; where it still maps it apart, and after the heap gave memory back, the pieces are
// smaller than the least size it maps apart (128 KB unless raised).
constexpr size_t large_piece = (size_t(2) << 20) - 64;
constexpr size_t small_piece = 120 << 10;

} // namespace

ReadiedHeap::ReadiedHeap(qint64 bytes)
{
    if (bytes < (qint64(1) << 20))
        return;
    const size_t size = size_t(std::min<qint64>(bytes, qint64(256) << 20));
    std::vector<std::uintptr_t> pieces;
    // Pieces below the heap's end come from its free memory, not from its top.
    const std::uintptr_t heap_end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Memory given back before lies in holes between what others keep, each smaller than a large
    // piece: small pieces take those holes first, and they are readied with the rest.
    const bool after_give_back = given_back.exchange(false);
    size_t piece = after_give_back ? small_piece : large_piece;
    for (int asked = 0; asked < 2 && piece == large_piece; ++asked) {
        void *block = std::malloc(piece);
        if (!block)
            return;
        // The heap lies below its end; what the allocator maps apart lies elsewhere.
        if (reinterpret_cast<std::uintptr_t>(block) < reinterpret_cast<std::uintptr_t>(sbrk(0))) {
            pieces.push_back(reinterpret_cast<std::uintptr_t>(block));
            break;
        }
        std::free(block);
        if (asked == 1)
            piece = small_piece;
    }
    pieces.reserve(size / piece + 1);
    for (size_t done = pieces.size() * piece; done < size; done += piece) {
        void *block = std::malloc(piece);
        if (!block)
            break;
        pieces.push_back(reinterpret_cast<std::uintptr_t>(block));
    }
    if (pieces.empty())
        return;
    std::sort(pieces.begin(), pieces.end());
    // The system maps the pages in while the reader starts: its first allocations take the
    // pieces at once, and the system maps in what a reader touches first just the same.
    const auto map_pieces_in = [this, pieces, piece, size, heap_end, after_give_back] {
        collapse_spans(pieces, piece);
        // Pieces that follow one another (a chunk's header apart) are mapped in with one call;
        // what the large pages left is mapped in small pages.
        constexpr std::uintptr_t header = 64;
        bool mapped = true;
        std::uintptr_t run = pieces.front();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::uintptr_t end = pieces[i] + piece;
            if (i + 1 < pieces.size() && pieces[i + 1] <= end + header)
                continue;
            mapped = map_in(run, end) && mapped;
            if (i + 1 < pieces.size())
                run = pieces[i + 1];
        }
        // Memory given back before and readied again: the pieces taken from it, and the free
        // memory between what others keep.
        if (after_give_back)
            readied_within_heap_ = ready_free_memory(size) || pieces.front() < heap_end;
        mapped_ = mapped;
    };
    try {
        mapping_ = std::thread(map_pieces_in);
    } catch (const std::system_error &) {
        map_pieces_in(); // no thread to spare: the reader waits for it
    }
    // The highest piece stays taken while the reader works: the pieces freed below it join one
    // another, mapped in, for the small allocations that follow, instead of the heap's top, which
    // the allocator gives back to the system as soon as it is large.
    hold_ = reinterpret_cast<void *>(pieces.back());
    pieces.pop_back();
    for (const std::uintptr_t block : pieces)
        std::free(reinterpret_cast<void *>(block));
}

bool ReadiedHeap::mapped() const
{
    if (mapping_.joinable())
        mapping_.join();
    return mapped_;
}

ReadiedHeap::~ReadiedHeap()
{
    if (!hold_)
        return;
    if (mapping_.joinable())
        mapping_.join();
    // Freed last, the highest piece joins what the reader left untaken to the heap's top, which
    // the allocator gives back to the system by itself; a trim of the whole heap here would
    // also unmap the pages between the reader's records, which the next allocations fault in
    // again.
    std::free(hold_);
    // Memory given back before and readied below the top stays there: when the reader left more
    // of it untaken than the few megabytes a reader's passing texts leave free, it goes back as
    // it came.
    constexpr size_t left_free_by_a_reader = size_t(4) << 20;
    if (readied_within_heap_) {
        const struct mallinfo2 heap = mallinfo2();
        if (heap.fordblks - std::min(heap.keepcost, heap.fordblks) > left_free_by_a_reader)
            release_free_heap();
    }
}

void release_free_heap()
{
    malloc_trim(0);
    given_back = true;
}

#else

ReadiedHeap::ReadiedHeap(qint64) { }

ReadiedHeap::~ReadiedHeap() = default;

bool ReadiedHeap::mapped() const
{
    return false;
}

void release_free_heap()
{
#if defined(__linux__) && defined(__GLIBC__) && !defined(ZOR_ADDRESS_SANITIZER)
    malloc_trim(0);
#endif
}

#endif

} // namespace core
