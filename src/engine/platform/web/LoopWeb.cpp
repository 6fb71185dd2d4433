// The browser's frame callback runs the frames: a page must not block, so RunFrames returns at once.
#include <emscripten/emscripten.h>

#include "engine/platform/Platform.h"

namespace Engine {
namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    std::function<void()> finished = std::move(loop->finished);
    delete loop;
    finished();
}
}  // namespace

void Platform::RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    // 0 frames per second: at the page's animation frames; 0: return instead of unwinding the caller.
    emscripten_set_main_loop_arg(&Tick, new Loop{std::move(frame), std::move(finished)}, 0, 0);
}

void Platform::SleepUntil(std::chrono::steady_clock::time_point) {}

}  // namespace Engine
