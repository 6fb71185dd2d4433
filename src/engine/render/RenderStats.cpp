/*
 * Keeps one set of drawing figures. Current() zeroes it when first called under a new frame
 * number, so until then Last() still shows the earlier frame.
 */
#include "engine/render/RenderStats.h"

#include <ctime>

#include "engine/core/ClassState.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

RenderStats g_stats;
const ClassState kClassState{[] { g_stats = {}; }};

double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

const RenderStats& RenderStats::Last() { return g_stats; }

RenderStats& RenderStats::Current() {
    const uint64_t frame = static_cast<uint64_t>(Time::frameCount());
    if (g_stats.frame != frame) {
        g_stats = {};
        g_stats.frame = frame;
    }
    return g_stats;
}

RenderStats::Timer::Timer() : start_(ThreadMilliseconds()) {}
// The clock is per thread, so a timer must end on the thread that started it.
RenderStats::Timer::~Timer() { Current().cpuMilliseconds += ThreadMilliseconds() - start_; }

}  // namespace Engine
