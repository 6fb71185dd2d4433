// The benchmarks read the counting allocator the app links in.
#include "support/AllocationCounter.h"

#include "app/AllocationCounter.h"

namespace Bench {
uint64_t AllocationCount() { return App::AllocationCount(); }
}  // namespace Bench
