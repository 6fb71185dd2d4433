// Replaces the global allocation functions with ones that count. Every form is replaced, deletes
// included, so a sanitizer's allocator never frees what this one allocated.
#include "app/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts heap allocations for the whole process by routing the global operator new forms through
// two helpers that bump one shared atomic before asking the C library for memory. The throwing
// forms pass the result through a null check, while the nothrow forms hand it back as it is.
// Deletes only free, so the counter never goes down: it tells how many requests were made, not how
// many blocks are live.
std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough because the number guards no other data. The add comes before the
    // request, so a failed allocation is counted too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which OrThrow would take for exhausted memory, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    // Rounds up to the next multiple: 20 bytes at alignment 32 give 51 / 32 * 32 = 32.
    return std::aligned_alloc(a, (size + a - 1) / a * a);  // the size must be a multiple of the alignment
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace App {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace App

void* operator new(std::size_t n) { return OrThrow(Allocate(n)); }
void* operator new[](std::size_t n) { return OrThrow(Allocate(n)); }
// Declared noexcept, so a failure must come back as null and never pass through OrThrow.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return OrThrow(AllocateAligned(n, a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

// free takes null as well as blocks from both malloc and aligned_alloc, so the deletes can ignore
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
