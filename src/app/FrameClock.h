#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Time.h"

namespace App {

// How far real time moves in each frame: by the steps a recorded --input script lists, by
// --fixed-dt, or by the steady clock. A --record run steps a manual clock by the measured time, so the
// steps it writes down are exactly the ones the run saw.
class FrameClock {
public:
    // Reads the script's steps; false with the script's error.
    bool Setup(const AppOptions& options, std::string& error);
    // Before each frame; returns the step it took (0 when the steady clock runs the frame).
    double Advance();
    // A recorded script's run ends with its last recorded frame.
    bool Done() const { return !steps_.empty() && static_cast<size_t>(frame_) >= steps_.size(); }
    // The seed a recorded script names.
    const std::optional<unsigned>& scriptSeed() const { return seed_; }

private:
    double MeasuredStep();

    std::shared_ptr<Engine::ManualClock> manual_;
    std::vector<double> steps_;
    std::optional<unsigned> seed_;
    double fixedDt_ = 0;
    bool measured_ = false;
    int targetFps_ = 0;
    long long frame_ = 0;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace App
