/*
 * Checks at which moment cooldowns and the manual timer count as elapsed. Cooldowns follow the
 * engine's clocks, so their tests step frames; the manual timer moves only when it is told to.
 * Both share one rule: the time passed must exceed the length, and being equal is not enough.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/timers/Cooldown.h"
#include "framework/timers/ManualTimer.h"
#include "support/EngineFixture.h"

using Game::Core::Cooldown;
using Game::Core::CooldownUnscaled;

namespace {
// Frame lengths are powers of two so the clocks land exactly on the boundaries.
class CooldownTest : public Test::EngineFixture {};
}  // namespace

TEST_F(CooldownTest, FreshCooldownElapsesOnlyOnceGameTimeExceedsItsLength) {
    Cooldown cooldown(0.5f);
    Step(0.25f, 2);
    ASSERT_FLOAT_EQ(Engine::Time::time(), 0.5f);
    EXPECT_FALSE(cooldown.IsElapsed());
    Step(0.125f);
    EXPECT_TRUE(cooldown.IsElapsed());
    // A cooldown that was never reset counts from time 0, so it reports the clock itself: 0.5 +
    // 0.125.
    EXPECT_FLOAT_EQ(cooldown.ElapsedSeconds(), 0.625f);
}

TEST_F(CooldownTest, AfterResetItIsNotElapsedForExactlyItsLengthAndElapsedStrictlyAfter) {
    Cooldown cooldown(0.5f);
    // One second passes first, so the cooldown has already elapsed and the reset has something to
    // undo.
    Step(0.25f, 4);
    cooldown.Reset();
    EXPECT_FALSE(cooldown.IsElapsed());
    Step(0.25f, 2);
    EXPECT_FALSE(cooldown.IsElapsed()) << "exactly the length has passed";
    Step(0.125f);
    EXPECT_TRUE(cooldown.IsElapsed());
}

// In the frame of the reset no time has passed, and 0 does not exceed 0.
TEST_F(CooldownTest, ZeroLengthIsNotElapsedInTheFrameOfItsReset) {
    Cooldown cooldown(0);
    Step(0.25f);
    cooldown.Reset();
    EXPECT_FALSE(cooldown.IsElapsed());
    Step(0.25f);
    EXPECT_TRUE(cooldown.IsElapsed());
}

TEST_F(CooldownTest, CompleteCooldownElapsesInTheSameFrameAndSetCooldownKeepsTheStamp) {
    Cooldown cooldown(2);
    Step(0.25f, 4);
    cooldown.Reset();
    cooldown.CompleteCooldown();
    EXPECT_TRUE(cooldown.IsElapsed());

    cooldown.Reset();
    Step(0.5f);
    // 0.5 s have passed since the reset: too few for the old length of 2, enough for 0.25.
    cooldown.SetCooldown(0.25f);
    EXPECT_FLOAT_EQ(cooldown.Time(), 0.25f);
    EXPECT_TRUE(cooldown.IsElapsed()) << "re-lengthening must not restart the cooldown";
}

TEST_F(CooldownTest, SlowMotionStretchesTheScaledCooldownButNotTheUnscaledOne) {
    Engine::Time::SetTimeScale(0.2f);
    Cooldown scaled(1);
    CooldownUnscaled unscaled(1);
    Step(0.25f);  // the first frame only starts the clocks
    scaled.Reset();
    unscaled.Reset();
    struct Sample {
        float realSeconds;
        bool scaledElapsed, unscaledElapsed;
    };
    // At a scale of 0.2, 4.75 real seconds are 0.95 of game time and 5.25 are 1.05, on either side
    // of the length of 1. The unscaled cooldown crosses it between 0.75 and 1.25.
    const Sample samples[] = {{0.75f, false, false}, {1.25f, false, true}, {4.75f, false, true}, {5.25f, true, true}};
    float real = 0;
    for (const Sample& s : samples) {
        // Sample times count from the reset, so only the difference is stepped: from 0.75 to 1.25
        // is two frames.
        Step(0.25f, static_cast<int>((s.realSeconds - real) / 0.25f));
        real = s.realSeconds;
        EXPECT_EQ(scaled.IsElapsed(), s.scaledElapsed) << "after " << s.realSeconds << " real seconds";
        EXPECT_EQ(unscaled.IsElapsed(), s.unscaledElapsed) << "after " << s.realSeconds << " real seconds";
    }
}

TEST(ManualTimerTest, ElapsesStrictlyPastItsDelay) {
    struct Case {
        const char* what;
        void (*act)(Game::ManualTimer&);
        bool elapsed;
    };
    const Case cases[] = {
        {"fresh", [](Game::ManualTimer&) {}, false},
        {"incremented to the delay", [](Game::ManualTimer& t) { t.Increment(2); }, false},
        {"incremented past the delay",
         [](Game::ManualTimer& t) {
             // 1.5 + 0.75 = 2.25 passes the delay of 2, though neither step does so alone.
             t.Increment(1.5f);
             t.Increment(0.75f);
         },
         true},
        {"completed", [](Game::ManualTimer& t) { t.Complete(); }, true},
        {"completed then nulled",
         [](Game::ManualTimer& t) {
             t.Complete();
             t.NullTimer();
         },
         false},
    };
    for (const Case& c : cases) {
        Game::ManualTimer timer(2);
        c.act(timer);
        EXPECT_EQ(timer.IsElapsed(), c.elapsed) << c.what;
    }
    // 3 exceeds a delay of 2; with the values swapped, 2 would not exceed 3.
    const Game::ManualTimer started(3, 2);
    EXPECT_TRUE(started.IsElapsed()) << "the two-value constructor takes the timer value first";
}
