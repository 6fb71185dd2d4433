#include <thread>

#include "engine/platform/Platform.h"

namespace Engine {

void Platform::RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

void Platform::SleepUntil(std::chrono::steady_clock::time_point time) { std::this_thread::sleep_until(time); }

}  // namespace Engine
