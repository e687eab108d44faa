// Counts every allocation of a test program by replacing the global allocator. Include it in exactly
// one file of the program. Under the address sanitizer, which owns the allocator, nothing is counted
// and SB_COUNT_ALLOCATIONS is 0, so tests that rely on it skip themselves.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SB_COUNT_ALLOCATIONS 0
#else
#define SB_COUNT_ALLOCATIONS 1
#endif

inline std::atomic<long> allocations{0};

#if SB_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // no exceptions in the web build
}
// The replacements pair with the operator new above; g++ cannot see that and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned storage (the tween system's cache-line blocks) counts too.
void* operator new(std::size_t size, std::align_val_t align) {
    ++allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    std::abort();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
