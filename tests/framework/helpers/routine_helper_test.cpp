/*
 * Checks when routines and delayed actions started through RoutineHelper run, what ends them, and
 * how a handle is stopped. The fixture loads a scene with nothing built into it; the tests then
 * start work and count calls while they step the engine by frames of fixed length. A routine
 * without an owner runs on a helper object in the persistent scene, while one with an owner ends
 * with that owner. The time scale is shared engine state, so tests that change it rely on TearDown
 * to set it back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/helpers/RoutineHelper.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Game::Core::RoutineHelper;

namespace {

class Probe final : public Engine::Component {
    VELMORA_COMPONENT(Probe)
};

class RoutineHelperTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::SetSceneList({"Main", "Next"});
        Engine::SceneManager::SetBuilder([](Engine::Scene&) { return std::string(); });
        ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Main"), "");
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
};

// Counts once before its first wait and then once per frame, so the total is 1 plus the number of
// frames the routine lived through.
Engine::Routine CountFrames(int& frames) {
    while (true) {
        ++frames;
        co_await Engine::NextFrame{};
    }
}

}  // namespace

TEST_F(RoutineHelperTest, RoutinesOnTheRunnerGoOnAcrossSceneLoadsWhileTheSceneOwnersStop) {
    int onRunner = 0, onSceneObject = 0;
    Probe* owner = GameObject::Create("Owner")->AddComponent<Probe>();
    RoutineHelper::Run(CountFrames(onRunner));
    RoutineHelper::Run(CountFrames(onSceneObject), *owner);
    EXPECT_EQ(GameObject::Find("RoutineHelper")->scene().name(), Engine::SceneManager::PersistentScene().name());
    Step(0.02f, 2);
    // This requests the load, which takes place during the next step. The scene owner's routine
    // still gets that frame, hence 1 + 2 + 1 = 4, while the one on the runner goes on to 7.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    Step(0.02f);
    Step(0.02f, 3);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(onRunner, 1 + 2 + 1 + 3);
    EXPECT_EQ(onSceneObject, 1 + 2 + 1) << "the scene owner's routine ends with its scene";
}

// At 0.02 s a frame, a delay of 0.5 s takes 25 frames at time scale 1. At scale 0.5 a frame adds
// 0.01 s of game time, so the same delay takes 50.
struct DelayCase {
    const char* name;
    float delay;
    bool unscaled;
    float timeScale;
    int framesUntilAction;  // 0: inside the call; -1: never within 2 s
};

class WaitForActionTest : public RoutineHelperTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(WaitForActionTest, TheActionRunsInTheFirstFrameThatReachesTheDelay) {
    const DelayCase& c = GetParam();
    Engine::Time::SetTimeScale(c.timeScale);
    int calls = 0, frame = 0, ranAt = -1;
    // frame is still 0 during this call, so a ranAt of 0 means the action ran before WaitForAction
    // returned.
    RoutineHelper::WaitForAction([&] { ++calls, ranAt = frame; }, c.delay, c.unscaled);
    for (frame = 1; frame <= 100; ++frame) Step(0.02f);
    if (c.framesUntilAction < 0) {
        EXPECT_EQ(calls, 0);
        return;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranAt, c.framesUntilAction);
}

INSTANTIATE_TEST_SUITE_P(Delays, WaitForActionTest,
                         testing::Values(DelayCase{"ZeroRunsInsideTheCall", 0, false, 1, 0},
                                         DelayCase{"HalfSecondScaled", 0.5f, false, 1, 25},
                                         DelayCase{"HalfSecondInSlowMotion", 0.5f, false, 0.5f, 50},
                                         DelayCase{"ScaledNeverUnderTimeScaleZero", 0.5f, false, 0, -1},
                                         DelayCase{"RealTimeUnderTimeScaleZero", 0.5f, true, 0, 25}),
                         [](const testing::TestParamInfo<DelayCase>& param) { return std::string(param.param.name); });

TEST_F(RoutineHelperTest, StopClearsTheHandleAndAnEmptyHandleIsLeftAlone) {
    int calls = 0;
    Engine::Tween handle = RoutineHelper::WaitForAction([&] { ++calls; }, 0.1f, true);
    ASSERT_TRUE(handle.IsActive());
    RoutineHelper::Stop(handle);
    EXPECT_EQ(handle.handle(), Engine::TweenHandle{});
    RoutineHelper::Stop(handle);
    // Five times the delay, so an action that outlived Stop would show up in the count.
    StepFor(0.5f);
    EXPECT_EQ(calls, 0);
}

// The tween engine's own delayed calls keep their rule: a delay of 0 runs in the next tween pass.
TEST_F(RoutineHelperTest, OnlyTheFrameRuleRunsAZeroDelayInsideTheCall) {
    int routine = 0, tween = 0;
    RoutineHelper::WaitForAction([&] { ++routine; }, 0, false);
    Engine::Tweens::DelayedCall(0, [&] { ++tween; });
    EXPECT_EQ(routine, 1);
    EXPECT_EQ(tween, 0);
    Step(0.02f);
    EXPECT_EQ(routine, 1);
    EXPECT_EQ(tween, 1);
}

TEST_F(RoutineHelperTest, AnActionOnABehaviourLapsesWhenItIsDisabledOrDestroyed) {
    Probe* disabled = GameObject::Create("Disabled")->AddComponent<Probe>();
    Probe* destroyed = GameObject::Create("Destroyed")->AddComponent<Probe>();
    Probe* kept = GameObject::Create("Kept")->AddComponent<Probe>();
    int calls = 0;
    for (Probe* p : {disabled, destroyed, kept})
        RoutineHelper::WaitForAction(
            *p, [&] { ++calls; }, 0.1f, false);
    // The three actions share one counter and 0.5 s is well past their 0.1 s delay, so a total of
    // 1 means that two of them lapsed.
    disabled->SetEnabled(false);
    Engine::Destroy(&destroyed->gameObject());
    StepFor(0.5f);
    EXPECT_EQ(calls, 1);
}
