#pragma once
#include <cstddef>

namespace Engine::PhysicsInternal {

// Sends Bullet's allocations to the pooled blocks of BulletMemory.cpp. Called before Bullet's first
// allocation; later calls do nothing (the allocator must not change while Bullet memory is live).
void UseBulletMemoryPools();

// What the pools hold: slabs taken from the heap, and blocks of them Bullet has now.
struct BulletMemoryStats {
    size_t slabs = 0;
    size_t blocksInUse = 0;
};
BulletMemoryStats BulletMemoryNow();

}  // namespace Engine::PhysicsInternal
