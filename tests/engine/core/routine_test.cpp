/*
 * Checks coroutine-style routines owned by components: how far they run on starting, which clock
 * each wait follows, nesting, and how they are stopped. Runner's routines write to the global
 * g_steps as they pass each point, so the list shows exactly where a routine has come to.
 * StartRoutine runs a routine up to its first wait before it returns; after that, progress comes
 * with the frames made by Step or StepFor. A routine belongs to its component and ends when that
 * is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> g_steps;

class Runner : public Component {
    VELMORA_COMPONENT(Runner)
public:
    Routine GameWait(float s) {
        g_steps.push_back("begin");
        co_await WaitForSeconds{s};
        g_steps.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime{s};
        g_steps.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            g_steps.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        g_steps.push_back("child");
        co_await NextFrame{};
        g_steps.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        g_steps.push_back("parent resumed");
    }
    bool flag = false;
    Routine Until() {
        // The condition is tested again each frame through the captured this, so a change of flag
        // made outside the routine is noticed.
        co_await WaitUntil{[this] { return flag; }};
        g_steps.push_back("until");
    }
    RoutineHandle self;
    Routine StopsItself() {
        // The first wait gives StartRoutine time to return, so that self holds the handle before
        // it is used on the next line.
        co_await NextFrame{};
        // Stopping does not cut the running code short. It takes hold at the next co_await, from
        // which the routine is not resumed.
        StopRoutine(self);
        g_steps.push_back("after stop");  // still runs to its next wait
        co_await NextFrame{};
        g_steps.push_back("never");
    }
};

// Starts a routine from its first Update, as a button handler or a per-frame check would, and notes
// the frame of every step of it.
class UpdateStarter : public Component {
    VELMORA_COMPONENT(UpdateStarter)
public:
    std::vector<int64_t> frames;
    void Update() override {
        if (started) return;
        // Set before the start, because StartRoutine runs the first step of Frames immediately and
        // later Updates must not start another.
        started = true;
        StartRoutine(Frames());
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(Time::frameCount());
            co_await NextFrame{};
        }
    }

private:
    bool started = false;
};

class RoutineTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_steps.clear();
        runner = GameObject::Create("R")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    runner->StartRoutine(runner->Frames(3));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"frame0"}));
    // The first two frames log frame1 and frame2. The third resumes the routine after its last
    // wait, and it ends without logging.
    Step(0.02f, 3);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

// A wait for the next frame begun inside a frame ends in the frame after, not in the same frame's
// routine step.
TEST_F(RoutineTest, NextFrameFromUpdateWaitsOneWholeFrame) {
    auto* starter = GameObject::Create("U")->AddComponent<UpdateStarter>();
    // With the first step in frame n, the others must fall in n+1 and n+2. The fourth frame lets
    // the routine finish.
    Step(0.02f, 4);
    ASSERT_EQ(starter->frames.size(), 3u);
    EXPECT_EQ(starter->frames[1], starter->frames[0] + 1);
    EXPECT_EQ(starter->frames[2], starter->frames[0] + 2);
}

TEST_F(RoutineTest, GameTimeWaitNeverEndsAtTimeScaleZeroButARealTimeWaitDoes) {
    Time::SetTimeScale(0);
    runner->StartRoutine(runner->GameWait(0.5f));
    runner->StartRoutine(runner->RealWait(0.5f));
    // StepFor passes 2 s of real time, while game time stands still at scale 0. Only the real-time
    // wait of 0.5 s can end.
    StepFor(2.f);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    StepFor(0.6f);
    EXPECT_EQ(g_steps.back(), "game");
}

TEST_F(RoutineTest, GameWaitStretchesUnderSlowMotion) {
    Time::SetTimeScale(0.2f);
    runner->StartRoutine(runner->GameWait(0.5f));
    // At scale 0.2 a wait of 0.5 game seconds takes 2.5 real ones. After 2.4 s just 0.48 have
    // passed; the next 0.2 s bring it to 0.52.
    StepFor(2.4f);
    EXPECT_EQ(g_steps.back(), "begin");
    StepFor(0.2f);
    EXPECT_EQ(g_steps.back(), "game");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParent) {
    runner->StartRoutine(runner->Parent());
    // Starting the parent runs the child at once, up to the child's own first wait.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"child"}));
    Step(0.02f);
    // The parent goes on in the same frame in which the child ends, without losing a frame.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    runner->StartRoutine(runner->Until());
    Step(0.02f, 5);
    EXPECT_TRUE(g_steps.empty());
    runner->flag = true;
    Step(0.02f);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrDestroyed) {
    auto h = runner->StartRoutine(runner->Frames(100));
    Step(0.02f);
    runner->SetEnabled(false);
    // Disabling stops the routine immediately, with no Step in between. Enabling the component
    // again does not revive it; a new one has to be started.
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
    runner->SetEnabled(true);
    auto h2 = runner->StartRoutine(runner->Frames(100));
    Destroy(&runner->gameObject());
    Step(0.02f);
    EXPECT_FALSE(RoutineScheduler::IsRunning(h2));
    // Nothing may stay behind in the scheduler for a component that is gone.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    const RoutineHandle handle = runner->self = runner->StartRoutine(runner->StopsItself());
    EXPECT_TRUE(RoutineScheduler::IsRunning(handle));
    Step(0.02f, 3);
    // Three frames are stepped: the first logs the line after the stop, and the other two would
    // have logged "never" if the routine were still scheduled.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(RoutineScheduler::IsRunning(handle));
}

}  // namespace
