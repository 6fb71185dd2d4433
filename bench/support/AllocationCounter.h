#pragma once
#include <cstdint>

namespace Bench {
// Number of global operator new calls since the process started.
uint64_t AllocationCount();
}  // namespace Bench
