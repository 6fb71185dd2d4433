/*
 * Checks how the time manager drives the engine's time scale and physics step through motion
 * effects, freezes and factors held from outside. The tests step frames of 0.02 s and compare the
 * engine's global values with ones worked out by hand, while the fixture records each freeze
 * announcement. Since scale, step and held factors are global, setup and teardown both put the
 * scale and step back, and teardown also clears the factor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/helpers/GlobalEventsManager.h"
#include "framework/time/TimeManager.h"
#include "support/EngineFixture.h"

using Game::Core::GlobalEventsManager;
using Game::Core::TimeEvent;
using Game::Core::TimeManager;
using Game::Core::TimeMotionEffectData;

namespace {

// Stands in for the player's slow motion, which holds its factor the same way.
constexpr char kPlayerSlowMotion = 0;

class TimeManagerTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the manager is fetched, because a new manager takes the scale it finds as its
        // default.
        Engine::Time::SetTimeScale(1);
        Engine::Time::SetFixedDeltaTime(0.02f);
        manager = TimeManager::Instance();
        GlobalEventsManager::OnTimeFreezeChanged.Add(nullptr, this,
                                                     [this](const TimeEvent& e) { announced.push_back(e.IsFreezed); });
    }
    void TearDown() override {
        // The subscription has no owner object and its handler uses this fixture, so it must be
        // removed by the same pair before the fixture goes.
        GlobalEventsManager::OnTimeFreezeChanged.Remove(nullptr, this);
        TimeManager::ClearScaleFactor(&kPlayerSlowMotion);
        Engine::Time::SetTimeScale(1);
        Engine::Time::SetFixedDeltaTime(0.02f);
        EngineFixture::TearDown();
    }
    // The arguments follow the course of the effect: target scale, then seconds of easing in,
    // holding and easing out.
    static TimeMotionEffectData Effect(float scale, float in, float hold, float out) {
        TimeMotionEffectData data;
        data.Scale = scale, data.TimeIn = in, data.Duration = hold, data.TimeOut = out;
        return data;
    }

    TimeManager* manager = nullptr;
    std::vector<bool> announced;
};

}  // namespace

TEST_F(TimeManagerTest, ASlowMotionEffectEasesInHoldsAndEasesOutInRealTimeWithThePhysicsStep) {
    int ended = 0;
    manager->DoSlowMotion(Effect(0.2f, 0.5f, 0.5f, 0.5f), [&] { ++ended; });
    Step(0.02f, 12);  // progress 0.48 of the ease-in
    // 12 frames are 0.24 s of the 0.5 s ease-in, a progress of 0.48. The scale is then 1 - 0.8 x
    // 0.48 = 0.616, and the physics step shrinks by the same factor to 0.01232.
    EXPECT_NEAR(Engine::Time::timeScale(), 1 - 0.8f * 0.48f, 1e-3f);
    EXPECT_NEAR(Engine::Time::fixedDeltaTime(), 0.02f * (1 - 0.8f * 0.48f), 1e-5f);
    Step(0.02f, 28);  // 0.8 s: holding
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.004f);
    EXPECT_EQ(ended, 0);
    // Brings the total to 1.8 s, past the effect's 1.5 s, so the callback must have run exactly
    // once.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimeManagerTest, FreezingDuringAnEffectEndsItAndUnfreezingReturnsToItsStartingScale) {
    int ended = 0;
    manager->SetTimeScale(0.8f);
    manager->DoSlowMotion(Effect(0.2f, 0.5f, 0.5f, 0.5f), [&] { ++ended; });
    // 0.4 s in, the ease-in is at 0.8, so the scale is 0.8 - 0.6 x 0.8 = 0.32. Unfreezing must
    // return to 0.8, not to this value.
    Step(0.02f, 20);
    ASSERT_LT(Engine::Time::timeScale(), 0.5f);
    manager->FreezeTime();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // A freeze restores the full physics step instead of scaling it down to 0.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    StepFor(2);
    manager->UnfreezeTime();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.8f);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    manager->DoSlowMotion(Effect(0.2f, 0.5f, 0.5f, 0.5f));
    manager->FreezeTime();
    // The callback of an ignored effect is not called either, so the count stays at 1.
    manager->DoSlowMotion(Effect(0.2f, 0.5f, 0.5f, 0.5f), [&] { ++ended; });
    StepFor(2);
    EXPECT_EQ(Engine::Time::timeScale(), 0) << "an effect started while frozen is ignored";
    EXPECT_EQ(ended, 1);
}

TEST_F(TimeManagerTest, TwoEffectsBackToBackStartFromTheFirstOnesStartingScale) {
    manager->DoSpeedUpMotion(Effect(2, 0.5f, 0.5f, 0.5f));
    Step(0.02f, 20);
    ASSERT_GT(Engine::Time::timeScale(), 1.5f);
    manager->DoSpeedUpMotion(Effect(3, 0.5f, 0.5f, 0.5f));
    Step(0.02f, 12);
    // The second effect starts from 1, where the first began: 1 + 2 x 0.48 = 1.96. Starting from
    // the 1.8 reached by then would give about 2.38.
    EXPECT_NEAR(Engine::Time::timeScale(), 1 + 2 * 0.48f, 1e-3f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f) << "a speed-up leaves the physics step";
    StepFor(2);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

// Each change is announced once: the later move to 0.5 and the unfreeze without a freeze add
// nothing to the list.
TEST_F(TimeManagerTest, SetTimeScaleFreezesAtZeroAndAnnouncesTheUnfreezeWhenLeavingIt) {
    manager->SetTimeScale(0);
    EXPECT_TRUE(manager->IsFrozen());
    manager->SetTimeScale(1);
    EXPECT_FALSE(manager->IsFrozen());
    manager->SetTimeScale(0.5f);
    manager->UnfreezeTime();  // not frozen: ignored
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
}

// Freeze (the pause screen) and the player's slow motion compose: the engine runs at the manager's
// scale times the held factor, and a freeze wins over both.
struct ComposeStep {
    char op;  // S slow motion on, s off, F freeze, U unfreeze, R reset to default
    // The engine's scale expected one frame after the operation. It depends on all the steps
    // before it, since one manager runs the whole sequence.
    float engineScale;
};
struct ComposeCase {
    const char* name;
    std::vector<ComposeStep> steps;
};

// Inherits the whole fixture, so each sequence gets the same fresh start and cleanup as the plain
// tests.
class TimeCompositionTest : public TimeManagerTest, public testing::WithParamInterface<ComposeCase> {};

TEST_P(TimeCompositionTest, FreezeAndUnfreezeNestWithSlowMotion) {
    for (const ComposeStep& step : GetParam().steps) {
        switch (step.op) {
            case 'S': TimeManager::SetScaleFactor(&kPlayerSlowMotion, 0.2f); break;
            case 's': TimeManager::ClearScaleFactor(&kPlayerSlowMotion); break;
            case 'F': manager->FreezeTime(); break;
            case 'U': manager->UnfreezeTime(); break;
            // A reset also ends a freeze but leaves the held factor: the default 1 times 0.2 gives
            // 0.2.
            case 'R': manager->ResetTimeToDefault(); break;
        }
        Step(0.02f);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), step.engineScale) << "after " << step.op;
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TimeCompositionTest,
    testing::Values(ComposeCase{"PauseDuringSlowMotionResumesIt", {{'S', 0.2f}, {'F', 0}, {'U', 0.2f}, {'s', 1}}},
                    ComposeCase{"SlowMotionEndingWhilePausedStaysPaused", {{'S', 0.2f}, {'F', 0}, {'s', 0}, {'U', 1}}},
                    ComposeCase{"SlowMotionStartingWhilePausedWaits", {{'F', 0}, {'S', 0}, {'U', 0.2f}, {'s', 1}}},
                    ComposeCase{"ASecondFreezeIsOneFreeze", {{'F', 0}, {'F', 0}, {'U', 1}, {'U', 1}}},
                    ComposeCase{"ResetKeepsTheHeldFactor", {{'S', 0.2f}, {'F', 0}, {'R', 0.2f}, {'s', 1}}}),
    [](const testing::TestParamInfo<ComposeCase>& param) { return std::string(param.param.name); });

TEST_F(TimeManagerTest, AManagerCreatedDuringSlowMotionTakesTheScaleWithoutTheFactorAsItsDefault) {
    TimeManager::DeleteInstance();
    Step(0.02f);
    // Set while no manager exists, so the new one finds the engine at 0.2 and has to leave the
    // factor out. Taking 0.2 as its default would keep time slow after the factor is cleared.
    TimeManager::SetScaleFactor(&kPlayerSlowMotion, 0.2f);
    TimeManager* late = TimeManager::Instance();
    EXPECT_FLOAT_EQ(late->DefaultTimeScale(), 1);
    TimeManager::ClearScaleFactor(&kPlayerSlowMotion);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}
