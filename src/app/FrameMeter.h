#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace App {

// The steady state of a run, for --count-allocations and --render-stats: each frame's allocations
// and drawing figures, kept for the last frames (storage made once, before the first frame), and
// summed over the run's last second.
class FrameMeter {
public:
    static constexpr double kWindowSeconds = 1.0;

    FrameMeter();
    void Start();  // the run's frames begin: allocations counted from here
    void EndFrame();

    struct Window {
        long long frames = 0;
        double seconds = 0;
        uint64_t allocations = 0;
        double drawCalls = 0, triangles = 0, stateChanges = 0, uniformUpdates = 0, cpuMilliseconds = 0;  // per frame
        long long drawnFrames = 0;
    };
    Window LastWindow() const;
    long long frames() const { return frames_; }
    uint64_t allocations() const { return allocations_; }

    std::string AllocationReport() const;
    std::string RenderReport() const;
    nlohmann::json AllocationJson() const;
    nlohmann::json RenderJson() const;

private:
    struct Sample {
        double time;
        uint64_t allocations;  // during this frame
        bool drawn;
        Engine::RenderStats render;
    };
    std::vector<Sample> ring_;
    size_t next_ = 0;
    long long frames_ = 0;
    uint64_t allocations_ = 0;
    uint64_t counted_ = 0;  // the counter at the end of the last frame
};

}  // namespace App
