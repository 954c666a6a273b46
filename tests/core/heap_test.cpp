#include "core/heap.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace {

#if defined(__linux__)
long minor_faults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
#endif

TEST(Heap, ReadiedMemoryTakesSmallAllocationsWithoutAFaultPerPage)
{
    EXPECT_FALSE(core::ready_heap(64 << 10)) << "less than a megabyte is not worth a call";
    constexpr qint64 readied = qint64(16) << 20;
    if (!core::ready_heap(readied))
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

} // namespace
