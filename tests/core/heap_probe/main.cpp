// A fresh process that loads a small data set in a readied heap, as a profile's load does, and
// prints what that left: the bytes resident beyond those it had before, the bytes of the data
// kept, and whether a 1 MB allocation is still mapped apart afterwards (the allocator's own
// threshold for that left where the process had it).
#include "core/heap.h"
#include "support/process_memory.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Whether an allocation of `bytes` lies apart from the heap (below its end lies the heap).
bool mapped_apart(size_t bytes)
{
    void *block = std::malloc(bytes);
    const bool apart = reinterpret_cast<char *>(block) >= reinterpret_cast<char *>(sbrk(0));
    std::free(block);
    return apart;
}

} // namespace

int main()
{
    // A first look moves the threshold to just above 256 kB, as a file of that size read and let
    // go moves it.
    const bool apart_before = mapped_apart(256 << 10);
    core::FreeHeap free_heap;
    std::vector<std::unique_ptr<char[]>> records;
    records.reserve(20000);
    const long long before = test::resident_bytes_counted().value_or(-1);
    constexpr size_t record = 100;
    {
        // A file of 4 MB: its records take four times that, as the load reckons, if it holds
        // as many; this one holds 2 MB of them.
        const core::ReadiedHeap heap(16 << 20, free_heap);
        heap.mapped();
        for (int i = 0; i < 20000; ++i) {
            records.push_back(std::make_unique<char[]>(record));
            records.back()[record - 1] = 1;
        }
    }
    const long long after = test::resident_bytes_counted().value_or(-1);
    std::printf("%lld %lld %d %d\n", before < 0 || after < 0 ? -1 : after - before,
        (long long)(records.size() * (record + 16)), int(apart_before), int(mapped_apart(1 << 20)));
    return 0;
}
