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
// The C library's headers name the newer advice later than the system's own.
#if !defined(MADV_COLLAPSE) && __has_include(<linux/mman.h>)
#include <linux/mman.h>
#endif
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

// Maps in the whole pages within [begin, end), a few megabytes a call, until the reader is done.
bool map_in(std::uintptr_t begin, std::uintptr_t end, const std::atomic<bool> &reader_done)
{
    const std::uintptr_t page = page_size();
    constexpr std::uintptr_t step = std::uintptr_t(4) << 20;
    std::uintptr_t from = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t to = end & ~(page - 1);
    for (; from < to && !reader_done.load(std::memory_order_relaxed); from += step) {
        const std::uintptr_t until = std::min(to, from + step);
        if (madvise(reinterpret_cast<void *>(from), until - from, MADV_POPULATE_WRITE) != 0)
            return false;
    }
    return true;
}

// Makes large pages of the large page spans that the pieces mostly fill. The allocator wrote a
// chunk header into every piece, so each span already holds a small page and a fault there maps
// small pages only: the spans are made large pages at once instead, which keeps what they hold.
// A span is only asked for, not marked: no mark stays on the heap for the system's collector to
// fill the memory given back later with large pages again. A span that other memory shares more
// than half is left, so that the pages between the pieces are not made resident for nothing.
void collapse_spans(const std::vector<std::uintptr_t> &pieces, std::uintptr_t piece,
    const std::atomic<bool> &reader_done)
{
#if defined(MADV_COLLAPSE)
    const std::uintptr_t large = large_page_size();
    // A collapse would override a setting of "never".
    if (large == 0 || !large_pages_allowed())
        return;
    std::uintptr_t span = 0;
    std::uintptr_t filled = 0;
    const auto ask = [&] {
        if (filled * 2 >= large && !reader_done.load(std::memory_order_relaxed))
            madvise(
                reinterpret_cast<void *>(span), large, MADV_COLLAPSE); // refused where it cannot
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
#else
    Q_UNUSED(pieces);
    Q_UNUSED(piece);
    Q_UNUSED(reader_done);
#endif
}

// Where the allocator's main heap begins, as the system tells it (the start of its break, which
// never moves); none where it tells none. Asked once: the process's status is short to make,
// where the list of its mappings takes a millisecond for a program with many libraries.
std::optional<std::uintptr_t> heap_start()
{
    static const std::optional<std::uintptr_t> start = []() -> std::optional<std::uintptr_t> {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        // The file tells no size: it is read to its end, not while it says bytes are left.
        const QByteArray line = stat.readAll();
        // The program's name, in parentheses, may hold spaces: the fields are counted after it.
        // The third field follows it; the start of the break is the 47th.
        const qsizetype name_end = line.lastIndexOf(')');
        if (name_end < 0)
            return std::nullopt;
        const QList<QByteArray> fields = line.mid(name_end + 1).simplified().split(' ');
        constexpr qsizetype start_of_break = 47 - 3;
        bool read = false;
        const qulonglong begin = fields.value(start_of_break).toULongLong(&read);
        if (!read || begin == 0)
            return std::nullopt;
        return std::uintptr_t(begin);
    }();
    return start;
}

// The range of the allocator's main heap, from its start to its break; none where it is empty or
// its start is not told.
std::optional<std::pair<std::uintptr_t, std::uintptr_t>> heap_range()
{
    const std::optional<std::uintptr_t> begin = heap_start();
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (!begin || *begin >= end)
        return std::nullopt;
    return std::make_pair(*begin, end);
}

// The free memory the heap holds below its top, between what others keep (what a data set left
// when it was let go and its pages given back), is readied too: the reader's small allocations
// take it before the readied pieces, a fault a page otherwise, and in small pages. Nothing is
// done while the heap holds little free memory, nor where it is more than twice what the reader
// asked for, so that no memory the reader will not take is made resident.
std::optional<std::pair<std::uintptr_t, std::uintptr_t>> free_range_to_ready(size_t asked)
{
    if (mallinfo2().fordblks < (size_t(1) << 20))
        return std::nullopt;
    const auto heap = heap_range();
    if (!heap || heap->second - heap->first > 2 * asked)
        return std::nullopt;
    return heap;
}

// Its large page spans are made large pages (what the others keep in them is kept) and the rest
// is mapped in.
bool ready_free_range(
    std::pair<std::uintptr_t, std::uintptr_t> range, const std::atomic<bool> &reader_done)
{
#if defined(MADV_COLLAPSE)
    const std::uintptr_t large = large_page_size();
    if (large != 0 && large_pages_allowed()) {
        for (std::uintptr_t span = (range.first + large - 1) & ~(large - 1);
             span + large <= range.second && !reader_done.load(std::memory_order_relaxed);
             span += large)
            madvise(
                reinterpret_cast<void *>(span), large, MADV_COLLAPSE); // refused where it cannot
    }
#endif
    return map_in(range.first, range.second, reader_done);
}

// The readied memory is taken from the allocator's heap in pieces smaller than the least size it
// maps apart (128 KB unless a program lowers it): a piece mapped apart and freed would move that
// size up for the rest of the process. They follow one another at the heap's top, a chunk's
// header apart, so that they fill the large page spans between them.
constexpr size_t piece_size = 120 << 10;

} // namespace

ReadiedHeap::ReadiedHeap(qint64 bytes, FreeHeap &free_heap)
    : free_heap_(free_heap)
{
    if (bytes < (qint64(1) << 20))
        return;
    size_t size = size_t(std::min<qint64>(bytes, qint64(256) << 20));
    // A data set let go a moment ago left its memory free and still mapped in: the reader takes it
    // first, at no fault, so readying it again would only cost the reader. Only what it does not
    // cover is readied; while it covers all, nothing is, and memory due to go back stays due.
    if (free_heap_.take_mapped_in()) {
        const size_t mapped_in = mallinfo2().fordblks;
        if (mapped_in + (size_t(1) << 20) > size)
            return;
        size -= mapped_in;
    }
    // Memory due to go back is taken first; what the reader leaves of it goes back at the end.
    free_heap_.take_over_due();
    // Pieces below the heap's end come from its free memory, not from its top.
    const std::uintptr_t heap_end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (free_heap_.take_given_back())
        free_range_ = free_range_to_ready(size);
    std::vector<std::uintptr_t> pieces;
    pieces.reserve(size / piece_size + 1);
    // The thread is set up before the pieces are taken: what the system and the library allocate
    // for it lies below them, and never holds the heap's top up once the reader is done.
    try {
        mapping_ = std::thread([this] { map_in_when_handed(); });
    } catch (const std::system_error &) {
        // no thread to spare: the reader waits for the mapping
    }
    for (size_t done = 0; done < size; done += piece_size) {
        void *block = std::malloc(piece_size);
        if (!block)
            break;
        // The heap lies below its end; a piece mapped apart goes back at once.
        if (reinterpret_cast<std::uintptr_t>(block) >= reinterpret_cast<std::uintptr_t>(sbrk(0))) {
            std::free(block);
            break;
        }
        pieces.push_back(reinterpret_cast<std::uintptr_t>(block));
    }
    std::sort(pieces.begin(), pieces.end());
    readied_within_heap_ = free_range_ || (!pieces.empty() && pieces.front() < heap_end);
    // The highest piece stays taken while the reader works: the pieces freed below it join one
    // another, mapped in, for the small allocations that follow, instead of the heap's top, which
    // the allocator gives back to the system as soon as it is large.
    if (!pieces.empty())
        hold_ = reinterpret_cast<void *>(pieces.back());
    hand_over(std::move(pieces));
    if (!mapping_.joinable())
        map_in_when_handed();
    // The mapping thread only reads the list; the pieces keep what they hold while they are mapped
    // in.
    for (size_t i = 0; i + 1 < pieces_.size(); ++i)
        std::free(reinterpret_cast<void *>(pieces_[i]));
}

void ReadiedHeap::hand_over(std::vector<std::uintptr_t> pieces)
{
    {
        const std::lock_guard<std::mutex> lock(handing_);
        pieces_ = std::move(pieces);
        handed_over_ = true;
    }
    handed_.notify_one();
}

// Runs in the mapping thread, which allocates nothing: the heap it maps in is the reader's.
void ReadiedHeap::map_in_when_handed()
{
    {
        std::unique_lock<std::mutex> lock(handing_);
        handed_.wait(lock, [this] { return handed_over_; });
    }
    // The reader's small allocations take the heap's free memory below the top before the
    // pieces: it is readied first.
    if (free_range_)
        ready_free_range(*free_range_, reader_done_);
    if (pieces_.empty())
        return;
    collapse_spans(pieces_, piece_size, reader_done_);
    // Pieces that follow one another (a chunk's header apart) are mapped in with one call; what
    // the large pages left is mapped in small pages.
    constexpr std::uintptr_t header = 64;
    bool mapped = true;
    std::uintptr_t run = pieces_.front();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const std::uintptr_t end = pieces_[i] + piece_size;
        if (i + 1 < pieces_.size() && pieces_[i + 1] <= end + header)
            continue;
        mapped = map_in(run, end, reader_done_) && mapped;
        if (i + 1 < pieces_.size())
            run = pieces_[i + 1];
    }
    mapped_ = mapped;
}

bool ReadiedHeap::mapped() const
{
    if (mapping_.joinable())
        mapping_.join();
    return mapped_;
}

ReadiedHeap::~ReadiedHeap()
{
    // What is not mapped in yet the reader will not take: the mapping stops at its next step
    // rather than keep the reader waiting for it, on a busy machine above all.
    reader_done_ = true;
    if (mapping_.joinable())
        mapping_.join();
    if (!hold_)
        return;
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
            free_heap_.give_back();
    }
}

void FreeHeap::give_back()
{
    malloc_trim(0);
    given_back_ = true;
    mapped_in_ = false;
}

#else

ReadiedHeap::ReadiedHeap(qint64, FreeHeap &free_heap)
    : free_heap_(free_heap)
{ }

ReadiedHeap::~ReadiedHeap() = default;

bool ReadiedHeap::mapped() const
{
    return false;
}

void FreeHeap::give_back()
{
#if defined(__linux__) && defined(__GLIBC__) && !defined(ZOR_ADDRESS_SANITIZER)
    malloc_trim(0);
#endif
    given_back_ = true;
    mapped_in_ = false;
}

#endif

bool FreeHeap::give_back_if_still_due()
{
    if (!std::exchange(due_, false))
        return false;
    give_back();
    return true;
}

} // namespace core
