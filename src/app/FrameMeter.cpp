/*
 * Measures what frames cost by storing one sample per frame in a ring and working out totals only
 * when a report is asked for. Start sets the allocation baseline, EndFrame closes each frame
 * against it, and both the text and JSON reports read the ring through LastWindow. Run totals
 * cover the frames since Start, while window figures cover only the newest stretch. Static batch
 * and instancing figures come straight from the renderer's last record instead.
 */
#include "app/FrameMeter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AllocationCounter.h"
#include "engine/core/Time.h"

namespace App {
namespace {
constexpr size_t kKeptFrames = 1 << 13;  // a second even of an unpaced headless run, mostly
}

FrameMeter::FrameMeter() { ring_.resize(kKeptFrames); }

// Has to come before the first EndFrame: counted_ begins at 0, so that frame would otherwise be
// charged with every allocation counted so far.
void FrameMeter::Start() { counted_ = AllocationCount(); }

void FrameMeter::EndFrame() {
    const uint64_t now = AllocationCount();
    const Engine::RenderStats& render = Engine::RenderStats::Last();
    // Last() still holds an older frame's figures when this frame drew nothing; comparing frame
    // numbers keeps those from being counted twice.
    const bool drawn = render.frame == static_cast<uint64_t>(Engine::Time::frameCount());
    ring_[next_] = {Engine::Time::unscaledTime(), now - counted_, drawn, render};
    next_ = (next_ + 1) % ring_.size();
    allocations_ += now - counted_;
    counted_ = now;
    ++frames_;
}

// Frames from the newest back while they lie within the window's span of the newest frame's time.
FrameMeter::Window FrameMeter::LastWindow() const {
    Window w;
    // Until the ring has filled, only the first frames_ slots hold real samples.
    const long long kept = std::min<long long>(frames_, static_cast<long long>(ring_.size()));
    if (kept == 0) return w;
    // next_ is the slot to be written next, so the newest sample is one behind it. Adding the size
    // first keeps the unsigned sum from going below zero: next_ = 0 gives slot 8191.
    const size_t newest = (next_ + ring_.size() - 1) % ring_.size();
    const double end = ring_[newest].time;
    double start = end;
    for (long long i = 0; i < kept; ++i) {
        const Sample& s = ring_[(newest + ring_.size() - static_cast<size_t>(i)) % ring_.size()];
        // The newest frame counts however long it took. With frames at 10.0, 9.75, 9.5, 9.25 and
        // 9.0 s, the last is exactly 1 s back and stops the loop: 4 frames, with seconds = 0.75.
        if (i > 0 && end - s.time >= kWindowSeconds) break;
        ++w.frames;
        start = s.time;
        w.allocations += s.allocations;
        // An undrawn frame adds to the frame and allocation counts but must not pull down the
        // drawing averages.
        if (!s.drawn) continue;
        ++w.drawnFrames;
        w.drawCalls += s.render.drawCalls;
        w.triangles += static_cast<double>(s.render.triangles);
        w.stateChanges += s.render.stateChanges;
        w.uniformUpdates += s.render.uniformUpdates;
        w.cpuMilliseconds += s.render.cpuMilliseconds;
    }
    w.seconds = end - start;
    // Turns the drawing sums into means per drawn frame; allocations stay a sum, which
    // AllocationReport divides by all frames.
    if (w.drawnFrames > 0)
        for (double* v : {&w.drawCalls, &w.triangles, &w.stateChanges, &w.uniformUpdates, &w.cpuMilliseconds})
            *v /= static_cast<double>(w.drawnFrames);
    return w;
}

std::string FrameMeter::AllocationReport() const {
    const Window w = LastWindow();
    return fmt::format(
        "allocations: {} frames, {} allocations in all; the last {:.2f} s: {} frames, {} allocations, {:.2f} per frame",
        frames_, allocations_, w.seconds, w.frames, w.allocations,
        w.frames ? static_cast<double>(w.allocations) / static_cast<double>(w.frames) : 0.0);
}

std::string FrameMeter::RenderReport() const {
    const Window w = LastWindow();
    if (w.drawnFrames == 0) return "render: no frame was drawn";
    const Engine::RenderStats& r = Engine::RenderStats::Last();
    return fmt::format(
        "render: the last {:.2f} s: {} frames drawn; per frame {:.1f} draw calls, {:.0f} triangles, {:.1f} state "
        "changes, {:.1f} uniform updates, "
        "{:.3f} ms CPU; the last frame: {} static batches of {} renderers, {} instanced draws of {} renderers",
        w.seconds, w.drawnFrames, w.drawCalls, w.triangles, w.stateChanges, w.uniformUpdates, w.cpuMilliseconds,
        r.staticBatches, r.staticRenderers, r.instancedDraws, r.instancedRenderers);
}

nlohmann::json FrameMeter::AllocationJson() const {
    const Window w = LastWindow();
    return {{"frames", frames_},
            {"allocations", allocations_},
            {"window", {{"seconds", w.seconds}, {"frames", w.frames}, {"allocations", w.allocations}}}};
}

// With no drawn frame the window's drawing figures are plain zeros, where RenderReport gives a
// sentence instead.
nlohmann::json FrameMeter::RenderJson() const {
    const Window w = LastWindow();
    const Engine::RenderStats& r = Engine::RenderStats::Last();
    return {{"window",
             {{"seconds", w.seconds},
              {"framesDrawn", w.drawnFrames},
              {"drawCalls", w.drawCalls},
              {"triangles", w.triangles},
              {"stateChanges", w.stateChanges},
              {"uniformUpdates", w.uniformUpdates},
              {"cpuMilliseconds", w.cpuMilliseconds}}},
            {"lastFrame",
             {{"drawCalls", r.drawCalls},
              {"triangles", r.triangles},
              {"stateChanges", r.stateChanges},
              {"uniformUpdates", r.uniformUpdates},
              {"staticBatches", r.staticBatches},
              {"staticRenderers", r.staticRenderers},
              {"instancedDraws", r.instancedDraws},
              {"instancedRenderers", r.instancedRenderers}}}};
}

}  // namespace App
