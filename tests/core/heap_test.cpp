#include "core/heap.h"

#include "support/process_memory.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#if !defined(MADV_COLLAPSE) && __has_include(<linux/mman.h>)
#include <linux/mman.h>
#endif
#endif

namespace {

using test::megabytes;
#if defined(__linux__)
using test::minor_faults;
#endif

using Records = std::vector<std::unique_ptr<char[]>>;

// Adds `count` records of `size` bytes, each written to.
void add_records(Records &set, size_t count, size_t size)
{
    for (size_t i = 0; i < count; ++i) {
        set.push_back(std::make_unique<char[]>(size));
        set.back()[size - 1] = 1;
    }
}

// A data set let go while one record in 60 stays: its memory lies in holes of some 60 KB below
// the heap's top. The set keeps its room, so that records added to it later take no new room.
Records let_go_but_one_in_sixty(Records &set)
{
    Records kept;
    for (size_t i = 0; i < set.size(); i += 60)
        kept.push_back(std::move(set[i]));
    set.clear();
    return kept;
}

TEST(Heap, ReadiedMemoryTakesSmallAllocationsWithoutAFaultPerPage)
{
    core::FreeHeap free_heap;
    EXPECT_FALSE(core::ReadiedHeap(64 << 10, free_heap).mapped())
        << "less than a megabyte is not worth a call";
    constexpr qint64 readied = 16 * megabytes;
    const core::ReadiedHeap heap(readied, free_heap);
    if (!heap.mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
#if defined(__linux__)
    // Half the readied size in pieces the size of a record's text: a page each 16 pieces.
    constexpr size_t piece = 256;
    constexpr size_t count = size_t(readied / 2) / piece;
    std::vector<std::unique_ptr<char[]>> pieces;
    pieces.reserve(count);
    const long before = minor_faults();
    for (size_t i = 0; i < count; ++i) {
        pieces.push_back(std::make_unique<char[]>(piece));
        pieces.back()[piece - 1] = 1;
    }
    const long faults = minor_faults() - before;
    const long pages = long(readied / 2 / 4096);
    EXPECT_LT(faults, pages / 10) << faults << " faults for " << pages << " pages";
#endif
}

// A data set let go while a few of its neighbours stay, its memory given back: what is free lies
// in holes between them, each smaller than a readied piece. The next reader's small allocations
// take those holes first, so they are readied as well, or each of their pages costs a fault.
TEST(Heap, MemoryGivenBackBetweenKeptPiecesIsReadiedAgain)
{
#if defined(__linux__)
    constexpr size_t record = 1000;
    constexpr size_t records = size_t(16 * megabytes) / record;
    Records set;
    set.reserve(records);
    add_records(set, records, record);
    const Records kept = let_go_but_one_in_sixty(set);
    core::FreeHeap free_heap;
    free_heap.give_back();

    const core::ReadiedHeap heap(32 * megabytes, free_heap);
    if (!heap.mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
    const long before = minor_faults();
    add_records(set, records, record);
    const long faults = minor_faults() - before;
    const long pages = long(records * record / 4096);
    EXPECT_LT(faults, pages / 10) << faults << " faults for " << pages << " pages";
#else
    GTEST_SKIP() << "faults are counted on Linux only";
#endif
}

// A data set let go a moment ago left its memory mapped in: the next load takes it at no fault,
// and readying it again would only cost the load. Once the memory went back, it is readied again.
TEST(Heap, TheMemoryOfADataSetLetGoIsNotReadiedAgainUntilItWentBack)
{
#if defined(__linux__)
    core::FreeHeap free_heap;
    free_heap.give_back();
    if (!core::ReadiedHeap(8 * megabytes, free_heap).mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
    constexpr size_t record = 1000;
    constexpr size_t records = size_t(24 * megabytes) / record;
    Records set;
    set.reserve(records);
    add_records(set, records, record);
    const Records kept = let_go_but_one_in_sixty(set);
    free_heap.data_let_go();
    free_heap.give_back_later();
    {
        const core::ReadiedHeap heap(16 * megabytes, free_heap);
        EXPECT_FALSE(heap.mapped()) << "the memory let go covers the load";
        const long before = minor_faults();
        add_records(set, records / 2, record);
        const long faults = minor_faults() - before;
        const long pages = long(records / 2 * record / 4096);
        EXPECT_LT(faults, pages / 10) << faults << " faults for " << pages << " pages";
    }
    EXPECT_TRUE(free_heap.give_back_if_still_due()) << "what the load left still goes back";
    set.clear();
    free_heap.data_let_go();
    free_heap.give_back();
    EXPECT_TRUE(core::ReadiedHeap(16 * megabytes, free_heap).mapped())
        << "the memory went back: it is readied again";
#else
    GTEST_SKIP() << "faults are counted on Linux only";
#endif
}

#if defined(__linux__)
// Whether the system makes a large page of memory that already holds a small one, now, and its
// setting lets a process have large pages.
bool system_collapses_to_large_pages()
{
    if (!core::large_pages_allowed())
        return false;
    constexpr size_t span = 4 << 20;
    void *map = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return false;
    char *const large = reinterpret_cast<char *>(
        (reinterpret_cast<std::uintptr_t>(map) + (2 << 20) - 1) & ~std::uintptr_t((2 << 20) - 1));
    large[0] = 1;
#if defined(MADV_COLLAPSE)
    const bool collapsed = madvise(large, 2 << 20, MADV_COLLAPSE) == 0;
#else
    const bool collapsed = false;
#endif
    munmap(map, span);
    return collapsed;
}
#endif

// The allocator writes into each piece it hands out, which leaves a small page in every large
// page's span: the readied memory must still end up in large pages, or every few kilobytes of a
// profile's records cost a fault again.
TEST(Heap, ReadiedMemoryIsMappedInLargePages)
{
#if defined(__linux__)
    const std::optional<qint64> before = test::large_page_bytes();
    if (!before || !system_collapses_to_large_pages())
        GTEST_SKIP() << "this system makes no large pages here";
    core::FreeHeap free_heap;
    const core::ReadiedHeap heap(32 * megabytes, free_heap);
    if (!heap.mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
    EXPECT_GE(*test::large_page_bytes() - *before, 16 * megabytes);
#else
    GTEST_SKIP() << "large pages are told on Linux only";
#endif
}

// A range marked for large pages stays marked after the reader is done: the system's collector
// then fills the memory given back with large pages again, and the process regrows. The readying
// leaves no such mark, whether the reader kept something above its records or not.
TEST(Heap, ReadyingLeavesNoMarkForLargePages)
{
    const std::optional<qint64> before = test::marked_for_large_pages_bytes();
    if (!before || !core::large_pages_allowed())
        GTEST_SKIP() << "this system gives no large pages here";
    std::vector<std::unique_ptr<char[]>> records;
    std::unique_ptr<char[]> kept;
    core::FreeHeap free_heap;
    {
        const core::ReadiedHeap heap(32 * megabytes, free_heap);
        if (!heap.mapped())
            GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
        for (int i = 0; i < 16 * 1024; ++i)
            records.push_back(std::make_unique<char[]>(1000));
        kept = std::make_unique<char[]>(100);
    }
    records.clear();
    free_heap.give_back();
    EXPECT_LE(*test::marked_for_large_pages_bytes(), *before);
}

// The readied memory a reader did not take, and what it took and let go once the heap's free
// memory is released, leave the process; no setting keeps it for later.
TEST(Heap, MemoryGoesBackWhenTheReaderIsDone)
{
    const std::optional<qint64> before = test::resident_bytes();
    if (!before)
        GTEST_SKIP() << "the resident memory cannot be read here";
    core::FreeHeap free_heap;
    {
        const core::ReadiedHeap heap(128 * megabytes, free_heap);
        if (!heap.mapped())
            GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
        EXPECT_GT(*test::resident_bytes(), *before + 100 * megabytes);
    }
    EXPECT_LT(*test::resident_bytes(), *before + 8 * megabytes);

    {
        const core::ReadiedHeap heap(64 * megabytes, free_heap);
        std::vector<std::unique_ptr<char[]>> records;
        for (int i = 0; i < 64 * 1024; ++i) {
            records.push_back(std::make_unique<char[]>(1000));
            records.back()[999] = 1;
        }
        // Something the reader keeps above them, as the views of a loaded profile stay.
        auto kept = std::make_unique<char[]>(100);
        records.clear();
        free_heap.give_back();
        EXPECT_LT(*test::resident_bytes(), *before + 8 * megabytes);
    }
}

// Memory due to go back later goes once; a load that readies memory takes it over, one too small
// to ready any leaves it due.
TEST(Heap, MemoryDueToGoBackGoesOnceUnlessALoadTookItOver)
{
    core::FreeHeap free_heap;
    EXPECT_FALSE(free_heap.give_back_if_still_due()) << "nothing was due";
    free_heap.give_back_later();
    {
        const core::ReadiedHeap small(64 << 10, free_heap);
    }
    EXPECT_TRUE(free_heap.give_back_if_still_due());
    EXPECT_TRUE(free_heap.take_given_back());
    EXPECT_FALSE(free_heap.give_back_if_still_due()) << "it went once";

    free_heap.give_back_later();
    const core::ReadiedHeap heap(32 * megabytes, free_heap);
    if (!heap.mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
    EXPECT_FALSE(free_heap.give_back_if_still_due());
    EXPECT_FALSE(free_heap.take_given_back());
}

// A small load in a fresh process (the first one, whose readying sets its thread up too) leaves
// resident no more than the data it made and a little besides, and leaves the allocator mapping a
// large allocation apart as it did before.
TEST(Heap, ASmallLoadLeavesOnlyItsDataAndTheAllocatorAsItWas)
{
#if defined(__linux__) && defined(HEAP_PROBE_PATH)
    QProcess probe;
    probe.start(QStringLiteral(HEAP_PROBE_PATH), {});
    ASSERT_TRUE(probe.waitForFinished(-1));
    ASSERT_EQ(probe.exitCode(), 0);
    const QList<QByteArray> told = probe.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(told.size(), 4) << told.join(' ').toStdString();
    const qint64 grown = told[0].toLongLong();
    const qint64 data = told[1].toLongLong();
    if (grown < 0)
        GTEST_SKIP() << "the resident memory cannot be read here";
    EXPECT_LE(grown, data + 4 * megabytes) << grown << " bytes for " << data << " of data";
    if (told[2] == "1") {
        EXPECT_EQ(told[3], "1") << "a large allocation now comes from the heap";
    }
#else
    GTEST_SKIP() << "the resident memory is told on Linux only";
#endif
}

} // namespace
