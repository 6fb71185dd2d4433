#include "app/FrameClock.h"

#include "engine/platform/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace App {
namespace {
constexpr int kRecordFps = 60;  // the pace of a recorded run when the window sets none
}

bool FrameClock::Setup(const AppOptions& o, std::string& error) {
    if (!o.inputFile.empty()) {
        Engine::InputScript script;
        if (!script.LoadFile(o.inputFile, error)) return false;
        steps_ = script.frameSteps();
        seed_ = script.seed();
    }
    fixedDt_ = o.fixedDt.value_or(0);
    paced_ = !o.headless && !steps_.empty();
    measured_ = !o.fixedDt && steps_.empty() && !o.recordFile.empty();
    if (o.fixedDt || !steps_.empty() || measured_) {
        manual_ = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(manual_);
    }
    return true;
}

double FrameClock::Advance() {
    if (!manual_) return 0;
    const size_t frame = static_cast<size_t>(frame_++);
    double step = fixedDt_;
    if (frame < steps_.size()) {
        step = steps_[frame];
        if (paced_) PaceReplay(step);
    } else if (measured_) {
        step = MeasuredStep();
    }
    manual_->Advance(step);
    return step;
}

// A replay in a window keeps the recorded pace, so a player sees it as it was played.
void FrameClock::PaceReplay(double step) {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (last_ == steady_clock::time_point{}) last_ = now;
    last_ += duration_cast<steady_clock::duration>(duration<double>(step));
    if (last_ > now)
        Engine::Platform::SleepUntil(last_);
    else
        last_ = now;  // behind: go on from here rather than rush
}

// The steady clock's time since the last frame, after waiting for the frame's turn (a manual clock
// is not paced by the window).
double FrameClock::MeasuredStep() {
    using namespace std::chrono;
    if (targetFps_ == 0)
        targetFps_ = Engine::Window::targetFrameRate() > 0 ? Engine::Window::targetFrameRate() : kRecordFps;
    const auto now = steady_clock::now();
    if (last_ == steady_clock::time_point{})
        last_ = now - duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFps_));
    const auto due = last_ + duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFps_));
    if (!Engine::Window::vsync() && now < due) Engine::Platform::SleepUntil(due);
    const auto at = steady_clock::now();
    const double step = std::min(duration<double>(at - last_).count(), 1.0);  // a script step is at most 1 s
    last_ = at;
    return step;
}

}  // namespace App
