/*
 * Checks the clock that components read: scaled against unscaled time, the number of fixed steps
 * in a second, and the limits on long frames and negative scales. Frames are simulated with Step
 * and StepFor, and a counting component shows how often FixedUpdate ran.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class FixedCounter : public Component {
    VELMORA_COMPONENT(FixedCounter)
public:
    int fixed = 0, updates = 0;
    float fixedDeltaSeen = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDeltaSeen = Time::deltaTime();
    }
    void Update() override { ++updates; }
};

using TimeTest = Test::EngineFixture;

TEST_F(TimeTest, TimeScaleSlowsGameTimeButNotRealTime) {
    struct Case {
        float scale;
        float gameAfterOneSecond;
    };
    for (Case c : {Case{1.f, 1.f}, Case{0.2f, 0.2f}, Case{0.f, 0.f}}) {
        // Each case starts from zero, since the totals below are compared with a single second: 50
        // frames x 0.02 s.
        Time::Reset();
        Time::SetTimeScale(c.scale);
        Step(0.02f, 50);
        EXPECT_NEAR(Time::time(), c.gameAfterOneSecond, 1e-4) << "scale " << c.scale;
        EXPECT_NEAR(Time::unscaledTime(), 1.f, 1e-4) << "scale " << c.scale;
        EXPECT_NEAR(Time::deltaTime(), 0.02f * c.scale, 1e-6);
        EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-6);
    }
}

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    auto* counter = GameObject::Create("C")->AddComponent<FixedCounter>();
    struct Case {
        float scale;
        float frameDt;
        int expectedFixedPerSecond;
    };
    // With fixed steps of 0.02 s, one game second holds 50 of them whatever the frame length. At
    // scale 0.2 a real second holds 0.2 game seconds, so 0.2 / 0.02 = 10.
    for (Case c : {Case{1.f, 0.02f, 50}, Case{1.f, 1.f / 60, 50}, Case{0.2f, 0.02f, 10}, Case{0.f, 0.02f, 0}}) {
        Step(0.02f);  // let Start run
        counter->fixed = 0;
        Time::SetTimeScale(c.scale);
        StepFor(1.f, c.frameDt);
        // One step of tolerance allows for time left over at either end of the second.
        EXPECT_NEAR(counter->fixed, c.expectedFixedPerSecond, 1) << "scale " << c.scale << " dt " << c.frameDt;
        Time::SetTimeScale(1);
    }
    EXPECT_FLOAT_EQ(counter->fixedDeltaSeen, 0.02f);  // deltaTime inside a fixed step
}

TEST_F(TimeTest, LongStallIsClampedToTheMaximumDelta) {
    Step(5.f);
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
    // Only the scaled delta is cut to the maximum; the unscaled one reports the full five seconds.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5.f, 1e-6);
}

TEST_F(TimeTest, NegativeTimeScaleIsClampedToZero) {
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

}  // namespace
