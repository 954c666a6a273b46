// The memory a reader is about to fill, made ready ahead of it and given back after.
#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace core {

// The heap's free memory as the program gives it back: after a data set is let go, its pages go
// back to the system, and the next readying readies the holes they left between what others keep.
// The workspace owns one.
class FreeHeap
{
public:
    // Gives the heap's free memory back to the system, so that a process that has let a large data
    // set go shrinks back instead of keeping its room for good.
    void give_back();
    // Whether memory went back since the last call.
    bool take_given_back() { return std::exchange(given_back_, false); }
    // A data set was let go: its memory is free and mapped in until it goes back.
    void data_let_go() { mapped_in_ = true; }
    // Whether a data set was let go since the memory last went back or a load last asked.
    bool take_mapped_in() { return std::exchange(mapped_in_, false); }
    // The free memory is to go back a little later (give_back_if_still_due): a data set loaded
    // meanwhile takes it over, and gives back what it leaves untaken itself.
    void give_back_later() { due_ = true; }
    // Gives the memory back unless a load took it over since give_back_later; true when it went.
    bool give_back_if_still_due();
    // Called by a load that readies memory: the memory due to go back is its own to take.
    void take_over_due() { due_ = false; }

private:
    bool given_back_ = false;
    bool due_ = false;
    bool mapped_in_ = false;
};

// Readies about `bytes` of memory for the many small allocations a reader makes while this lives
// (a profile's records): the pages are mapped in at once, as large pages where the system gives
// them, instead of one fault at the first touch of each small page, which on a virtual machine
// costs more than the record's own work. A thread of its own maps them in while the reader
// starts; the reader's first touches are mapped in by the system as ever, and once the reader is
// done it waits only for the step under way, not for the rest. The memory is made
// large pages without marking it so: no mark stays for the system to fill it with large pages
// again once it is given back. When it ends, what the reader did not take at the heap's top goes
// back to the system. Free memory the heap gave back earlier is readied as well, as the reader
// takes it first; when the reader leaves much of it untaken, it goes back again at the end. The
// memory of a data set let go and not given back yet is still mapped in: only what it does not
// cover is readied. No
// setting of the allocator is changed, not even the one it moves by itself when a large piece it
// mapped apart is freed. Nothing is done for less than a megabyte, nor where the allocator or the
// system cannot be asked so (a sanitizer's allocator among them); at most 256 MB are readied.
class ReadiedHeap
{
public:
    ReadiedHeap(qint64 bytes, FreeHeap &free_heap);
    ~ReadiedHeap();
    ReadiedHeap(const ReadiedHeap &) = delete;
    ReadiedHeap &operator=(const ReadiedHeap &) = delete;

    // True when the pages were mapped in; waits for the mapping, which runs beside the reader.
    bool mapped() const;

private:
    void map_in_when_handed();
    void hand_over(std::vector<std::uintptr_t> pieces);

    FreeHeap &free_heap_;
    void *hold_ = nullptr; // the highest piece: keeps the readied memory below it in the heap
    // What the mapping thread is handed, once the pieces are taken.
    std::mutex handing_;
    std::condition_variable handed_;
    bool handed_over_ = false;
    std::vector<std::uintptr_t> pieces_; // ascending
    std::optional<std::pair<std::uintptr_t, std::uintptr_t>> free_range_; // given back before
    bool readied_within_heap_ = false; // memory given back before was readied below the top
    bool mapped_ = false;
    std::atomic<bool> reader_done_ {false}; // the mapping stops early once it is set
    mutable std::thread mapping_; // maps the pages in beside the reader
};

// Whether the system's setting lets a process have large pages (not "never"); read once.
bool large_pages_allowed();

} // namespace core
