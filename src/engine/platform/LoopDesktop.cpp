#include <thread>

#include "engine/platform/Platform.h"

namespace Engine {

// Taken by value for the browser's loop, which keeps them past the call.
// NOLINTBEGIN(performance-unnecessary-value-param)
void Platform::RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {}
    finished();
}
// NOLINTEND(performance-unnecessary-value-param)

void Platform::SleepUntil(std::chrono::steady_clock::time_point time) { std::this_thread::sleep_until(time); }

}  // namespace Engine
