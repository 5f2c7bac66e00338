#pragma once
// Marks memory a pool holds but has not handed out, so AddressSanitizer still reports a read
// or write through a pointer to something already given back. Nothing without the sanitiser.
#if defined(__SANITIZE_ADDRESS__)
#define VEXMOOR_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXMOOR_POOL_ASAN 1
#endif
#endif

#ifdef VEXMOOR_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define VEXMOOR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VEXMOOR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VEXMOOR_POISON(p, n) ((void)(p), (void)(n))
#define VEXMOOR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
