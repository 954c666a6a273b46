// The memory a reader is about to fill, made ready ahead of it.
#pragma once

#include <QtGlobal>

namespace core {

// Readies about `bytes` of memory for the many small allocations a reader is about to make (a
// profile's records): the pages are mapped in at once, as large pages where the system gives
// them, instead of one fault at the first touch of each small page, which on a virtual machine
// costs more than the record's own work. Freed memory up to twice the size is then kept by the
// process for the next load rather than handed back at once. Nothing is done for less than a
// megabyte, nor where the allocator or the system cannot be asked so; at most 256 MB are
// readied. True when the pages were mapped in.
bool ready_heap(qint64 bytes);

} // namespace core
