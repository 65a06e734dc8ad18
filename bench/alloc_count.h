// Heap allocations counted at the allocator: malloc, calloc, realloc and the aligned forms, so
// operator new (which calls malloc) and Bullet's and Detour's own allocators (malloc and calloc
// underneath) all count. Include it in exactly one file of a benchmark program.
//
// Counts are per thread: the measuring thread reads its own, so the GL driver's threads and the
// sound worker never blur a frame's figure. Under AddressSanitizer, which owns malloc, nothing is
// replaced and Available() is false (the counters then read 0).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // the C library declares these first, whatever the includer included before

namespace bench {
inline thread_local uint64_t tAllocations = 0;
inline uint64_t Allocations() {
    return tAllocations;
}
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAllocationsCounted = false;
#else
inline constexpr bool kAllocationsCounted = true;
#endif
}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
    ++bench::tAllocations;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    ++bench::tAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    ++bench::tAllocations;
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* aligned_alloc(size_t alignment, size_t size) {
    ++bench::tAllocations;
    return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
    ++bench::tAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    ++bench::tAllocations;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
