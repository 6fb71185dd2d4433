// Bullet allocates and frees small blocks whenever two bodies start or stop touching (a compound
// pair's child algorithms and pair cache, among others). Here those blocks come from free lists by
// size class, refilled in slabs taken with operator new (so the allocation counts see each refill)
// and never given back: once a level has warmed up, contacts coming and going take nothing from the
// heap. Under AddressSanitizer a free block is poisoned, so use after free is still caught.
#include "engine/physics/BulletMemory.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMORA_POISON(p, n) ((void)(p), (void)(n))
#define VELMORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::PhysicsInternal {
namespace {

constexpr size_t kAlignment = 16;  // what Bullet asks of every block
constexpr size_t kSmallestBlock = 32;
constexpr int kClasses = 12;  // blocks of 32 B to 64 KiB, header included
constexpr size_t kSlabBytes = 256 * 1024;
constexpr int kLarge = -1;

// In front of every block; keeps the caller's memory 16-byte aligned.
struct alignas(kAlignment) Header {
    int sizeClass;
    Header* next;  // while free
};
static_assert(sizeof(Header) == kAlignment);

struct Pools {
    std::mutex mutex;
    Header* free[kClasses] = {};
    BulletMemoryStats stats;
};

Pools& P() {
    static Pools* pools = new Pools;  // never destroyed: Bullet memory may be freed during exit
    return *pools;
}

size_t BlockBytes(int sizeClass) { return kSmallestBlock << sizeClass; }

int ClassOf(size_t bytes) {
    int c = 0;
    while (c < kClasses && BlockBytes(c) < bytes) ++c;
    return c < kClasses ? c : kLarge;
}

void Refill(Pools& p, int sizeClass) {
    const size_t block = BlockBytes(sizeClass);
    auto* slab = static_cast<std::byte*>(::operator new (kSlabBytes, std::align_val_t{kAlignment}));
    ++p.stats.slabs;
    for (size_t at = kSlabBytes; at >= block; at -= block) {
        auto* h = reinterpret_cast<Header*>(slab + at - block);
        h->sizeClass = sizeClass;
        h->next = p.free[sizeClass];
        p.free[sizeClass] = h;
        VELMORA_POISON(h + 1, block - sizeof(Header));
    }
}

void* Allocate(size_t size, int alignment) {
    const size_t bytes = size + sizeof(Header);
    const int sizeClass = static_cast<size_t>(alignment) <= kAlignment ? ClassOf(bytes) : kLarge;
    Header* h;
    if (sizeClass == kLarge) {
        const size_t align = std::max(kAlignment, static_cast<size_t>(alignment));
        // The header must end on the caller's alignment: it takes a whole aligned step in front.
        auto* raw = static_cast<std::byte*>(::operator new (size + align, std::align_val_t{align}));
        h = reinterpret_cast<Header*>(raw + align - sizeof(Header));
        h->sizeClass = kLarge;
        h->next = reinterpret_cast<Header*>(raw);
        return h + 1;
    }
    Pools& p = P();
    {
        std::lock_guard lock(p.mutex);
        if (!p.free[sizeClass]) Refill(p, sizeClass);
        h = p.free[sizeClass];
        p.free[sizeClass] = h->next;
        ++p.stats.blocksInUse;
    }
    VELMORA_UNPOISON(h + 1, size);
    return h + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* h = static_cast<Header*>(memory) - 1;
    if (h->sizeClass == kLarge) {
        const size_t offset = reinterpret_cast<std::byte*>(h + 1) - reinterpret_cast<std::byte*>(h->next);
        ::operator delete (h->next, std::align_val_t{offset});
        return;
    }
    VELMORA_POISON(h + 1, BlockBytes(h->sizeClass) - sizeof(Header));
    Pools& p = P();
    std::lock_guard lock(p.mutex);
    h->next = p.free[h->sizeClass];
    p.free[h->sizeClass] = h;
    --p.stats.blocksInUse;
}

}  // namespace

BulletMemoryStats BulletMemoryNow() {
    Pools& p = P();
    std::lock_guard lock(p.mutex);
    return p.stats;
}

void UseBulletMemoryPools() {
    static const bool once = [] {
        // A slab for every class up front: a level's first contacts of each size find blocks ready.
        Pools& p = P();
        for (int c = 0; c < kClasses; ++c) Refill(p, c);
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)once;
}

}  // namespace Engine::PhysicsInternal
