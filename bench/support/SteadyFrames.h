#pragma once
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

namespace Bench {

// Runs `frame` `warm` times (patrols under way, buffers at their steady size), then once per
// iteration of `state`; sets the counter allocs_per_frame from the timed frames.
template <class Frame>
void TimeSteadyFrames(benchmark::State& state, Frame&& frame, int warm = 600) {
    for (int i = 0; i < warm; ++i) frame();
    const uint64_t before = AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace Bench
