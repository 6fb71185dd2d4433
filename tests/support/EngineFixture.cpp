/*
 * Drives the engine by a manual clock, so a test decides how much time each frame takes, and
 * gathers log lines from SetUp until TearDown.
 */
#include "support/EngineFixture.h"

#include <cmath>

namespace Test {

void EngineFixture::SetUp() {
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::Log::SetSink(
        [this](Engine::LogLevel level, std::string_view line) { logLines.emplace_back(level, std::string(line)); });
}

void EngineFixture::TearDown() {
    Engine::Runtime::Shutdown();  // class-wide state too: the next test of the binary starts fresh
    // The sink captures `this` and must go before the fixture does; removed last, it still catches
    // lines logged during shutdown.
    Engine::Log::SetSink({});
}

void EngineFixture::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock->Advance(dt);
        Engine::Runtime::Frame();
    }
}

// Rounds, because a float quotient just under a whole number would otherwise lose a frame.
void EngineFixture::StepFor(float seconds, float dt) { Step(dt, static_cast<int>(std::lround(seconds / dt))); }

bool EngineFixture::LogContains(std::string_view text) const {
    for (auto& [level, line] : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Test
