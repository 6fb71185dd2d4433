#pragma once
#include <cstdint>

namespace App {

// Global operator new calls since the process started, from every thread. The counting allocator
// is always linked in: it costs one uncontended relaxed atomic add beside malloc, and it lets the
// game that is measured be the game that ships. Bullet allocates through it (in slabs); other C
// libraries' own malloc calls are not counted.
uint64_t AllocationCount();

}  // namespace App
