// The memory a reader is about to fill, made ready ahead of it and given back after.
#pragma once

#include <QtGlobal>

#include <thread>

namespace core {

// Readies about `bytes` of memory for the many small allocations a reader makes while this lives
// (a profile's records): the pages are mapped in at once, as large pages where the system gives
// them, instead of one fault at the first touch of each small page, which on a virtual machine
// costs more than the record's own work. A thread of its own maps them in while the reader
// starts; the reader's first touches are mapped in by the system as ever. The memory is made
// large pages without marking it so: no mark stays for the system to fill it with large pages
// again once it is given back. When it ends, what the reader did not take at the heap's top goes
// back to the system. Free memory the heap gave back earlier (a data set let go) is readied as
// well, as the reader takes it first; when the reader leaves much of it untaken, it goes back
// again at the end. No setting of the allocator is changed. Nothing is done for less than a
// megabyte, nor where the allocator or the system cannot be asked so (a sanitizer's allocator
// among them); at most 256 MB are readied.
class ReadiedHeap
{
public:
    explicit ReadiedHeap(qint64 bytes);
    ~ReadiedHeap();
    ReadiedHeap(const ReadiedHeap &) = delete;
    ReadiedHeap &operator=(const ReadiedHeap &) = delete;

    // True when the pages were mapped in; waits for the mapping, which runs beside the reader.
    bool mapped() const;

private:
    void *hold_ = nullptr; // the highest piece: keeps the readied memory below it in the heap
    bool readied_within_heap_ = false; // memory given back before was readied below the top
    bool mapped_ = false;
    mutable std::thread mapping_; // maps the pages in beside the reader
};

// Whether the system's setting lets a process have large pages (not "never"); read once.
bool large_pages_allowed();

// Gives the heap's free memory back to the system, so that a process that has let a large data
// set go shrinks back instead of keeping its room for good.
void release_free_heap();

} // namespace core
