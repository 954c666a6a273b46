// Whether AddressSanitizer watches this build, and the marks that tell it which room of a pool
// no live object holds: ASAN_POISON_MEMORY_REGION and ASAN_UNPOISON_MEMORY_REGION do nothing in
// any other build.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(ZOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif
