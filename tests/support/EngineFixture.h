#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Test {

// A headless engine stepped by an exact clock. Captures log lines for assertions.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames, each advancing real time by `dt` seconds.
    void Step(float dt, int frames = 1);
    // Runs frames of `dt` until `seconds` of real time have passed.
    void StepFor(float seconds, float dt = 0.02f);

    bool LogContains(std::string_view text) const;

    std::shared_ptr<Engine::ManualClock> clock;
    std::vector<std::pair<Engine::LogLevel, std::string>> logLines;
};

}  // namespace Test
