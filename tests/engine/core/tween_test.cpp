/*
 * Drives the tween engine with a hand-moved clock and checks the values it writes, the callbacks
 * it fires and the tweens it leaves active. The fixture installs the clock and a log sink; tests
 * then build tweens whose setters write into locals, move time forward with `Step`, and compare
 * exact values. Steps of 0.25 or 0.5 seconds let expected values be worked out by hand from start,
 * end and ease. The clock, the tween list and the log sink are shared engine state, so the fixture
 * sets up and clears them around each fixture test; the ease tests are pure arithmetic and need
 * none of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using namespace Engine;

namespace {

struct Target : Object {};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock must be in place before `BeginFrame`, so that the baseline frame is measured
        // on it and the first `Step` yields exactly its own `dt`.
        Time::SetClock(clock);
        Time::SetMaximumDeltaTime(10);  // whole-second steps are not clamped here
        Time::BeginFrame();             // the first frame has no delta
        Log::SetSink([this](LogLevel level, std::string_view line) { logLines.push_back({level, std::string(line)}); });
    }
    void TearDown() override {
        // Setters and callbacks hold references to locals of the test body, which are gone by now.
        // A tween left active must be dropped before another update could write through them.
        Tweens::Clear();
        // The sink captures `this`, so it may not outlive the fixture.
        Log::SetSink({});
    }
    // Binary-exact steps keep the expected times exact.
    void Step(float dt, int frames = 1) {
        // The order matters: `BeginFrame` turns the clock's movement into the frame delta, and
        // `Update` then consumes it. `Step(0.25f, 2)` is therefore two updates of 0.25 seconds,
        // not one of 0.5.
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            Time::BeginFrame();
            Tweens::Update();
        }
    }
    // A linear float tween from 0 to 10 over one second, writing into `value`.
    Tween Linear(float& value, float duration = 1) {
        // There is no getter because the start value is given. With the linear ease the value is
        // 10 * time / duration, so 0.25 of a second shows 2.5. `value` is held by reference and
        // must outlive the tween.
        return Tweens::To<float>(nullptr, 0.f, 10.f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
    // Searches every line recorded since `SetUp`, whatever its level, so a match does not tell
    // which call wrote it.
    bool Logged(std::string_view text) const {
        for (const auto& [level, line] : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Shared with `Time`; the fixture keeps its own pointer so that `Step` can advance it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::pair<LogLevel, std::string>> logLines;
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number up to `InOutBounce`; an ease numbered after that one would not be
    // reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(ApplyEase(ease, 0), 0, 1e-6) << "ease " << i;
        EXPECT_NEAR(ApplyEase(ease, 1), 1, 1e-6) << "ease " << i;
    }
}

TEST(EaseTest, MidValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values come from the usual formulas. OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and
    // InBounce at 0.5 is 1 minus OutBounce at 0.5, or 0.234375. OutBack is sampled at 0.8 because
    // there it is above 1, which shows that the overshoot is not clamped.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBack, 0.8f, 1.0464573f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5) << "ease " << static_cast<int>(c.ease);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCompletionKills) {
    float value = -1;
    int completed = 0;
    Tween t = Tweens::To<float>(nullptr, 0.f, 10.f, 1.f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
    Step(0.5f);
    // No ease was set: OutQuad at half time is 1 - 0.5^2 = 0.75, so 7.5 of 10, where a linear
    // tween would show 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    // Reaching the end also kills the tween, so the handle goes inactive without a call to `Kill`.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadAfterIt) {
    float x = 0;
    int starts = 0;
    // With a getter, the start value is read when the delay ends and not when the tween is made.
    // Here it reads 4, so half a second later the value is 4 + (10 - 4) * 0.5 = 7; reading 0 at
    // creation would have given 5.
    Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; });
    Step(0.25f);
    x = 4;  // moved by someone else during the delay
    Step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 4);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at[4];  // after 0.5, 1, 1.5, 2 seconds
        bool activeAtEnd;
    };
    // At exactly 1 second each case shows 10: a finished loop shows its end value before the next
    // loop begins. After that Yoyo runs back to 0, while Incremental starts its second loop from
    // 10 and ends on 20. The last case, with -1 loops, plays the same values as Yoyo but stays
    // active.
    const Case cases[] = {
        {LoopType::Restart, 2, {5, 10, 5, 10}, false},
        {LoopType::Yoyo, 2, {5, 10, 5, 0}, false},
        {LoopType::Incremental, 2, {5, 10, 15, 20}, false},
        {LoopType::Yoyo, -1, {5, 10, 5, 0}, true},
    };
    for (const auto& c : cases) {
        float value = -1;
        int steps = 0, completes = 0;
        Tween t =
            Linear(value).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        for (float expected : c.at) {
            Step(0.5f);
            EXPECT_FLOAT_EQ(value, expected) << "loop type " << static_cast<int>(c.type) << " loops " << c.loops;
        }
        // The last loop counts as a step too, so two loops give two calls, and the endless tween
        // has also finished two by then.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.activeAtEnd);
        // The endless case is still active and refers to this iteration's locals, so it has to go
        // before they do.
        Tweens::Clear();
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        float value = -1;
        std::vector<std::string> calls;
        Tween t =
            Linear(value).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
        Step(0.25f);
        // Killing with completion first jumps to the end value and runs the complete callback,
        // then the kill callback. Without it the value stays at 2.5 and only the kill callback
        // runs.
        t.Kill(complete);
        EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(calls, expected);
        EXPECT_FALSE(t.IsActive());
        // A further step shows that a killed tween writes nothing more.
        Step(0.25f);
        EXPECT_FLOAT_EQ(value, complete ? 10 : 2.5f);
    }
}

TEST_F(TweenTest, CompleteLandsWhereTheLastLoopEnds) {
    float yoyo = -1, endless = -1;
    int endlessCompletes = 0;
    Tween a = Linear(yoyo).SetLoops(2, LoopType::Yoyo);
    // An endless tween has no last loop, yet `Complete` still ends it: it lands on the end value,
    // 10, and runs the complete callback once.
    Tween b = Linear(endless).SetLoops(-1, LoopType::Restart).OnComplete([&] { ++endlessCompletes; });
    Step(0.25f);
    a.Complete();
    b.Complete();
    EXPECT_FLOAT_EQ(yoyo, 0);  // the second loop plays back to the start
    EXPECT_FLOAT_EQ(endless, 10);
    EXPECT_EQ(endlessCompletes, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillByTargetAndId) {
    Target a, b;
    float va = -1, vb = -1;
    bool called = false;
    Linear(va).SetTarget(&a);
    Tweens::DelayedCall(0.5f, [&] { called = true; }).SetTarget(&a);
    Linear(vb).SetTarget(&b).SetId(7);
    Step(0.25f);

    // The delayed call counts as a tween of this target, hence 2. Neither is completed, so `va`
    // stays at 2.5 and the callback never runs, while the tween of `b` plays on to 7.5.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(va, 2.5f);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(vb, 7.5f);

    // Passing true completes before killing, which moves `vb` from 7.5 to 10.
    EXPECT_EQ(Tweens::KillById(7, true), 1);
    EXPECT_FLOAT_EQ(vb, 10);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetWithCompletionRunsDelayedCalls) {
    Target a;
    bool called = false;
    Tweens::DelayedCall(5, [&] { called = true; }).SetTarget(&a);
    // Completing a delayed call means running its callback, even though 5 seconds have not passed.
    EXPECT_EQ(Tweens::Kill(&a, true), 1);
    EXPECT_TRUE(called);
}

// The callable lives inside the tween: copies and moves keep exactly one capture per holder, and it is
// released when the tween is done; an empty std::function makes an empty callable.
TEST_F(TweenTest, CallablesHoldTheirCapturesInPlaceAndReleaseThemOnce) {
    auto token = std::make_shared<int>(0);
    TweenCallback a = [token] { ++*token; };
    TweenCallback b = a;
    // The three holders are `token`, `a` and `b`. Moving `a` into `c` keeps the count at 3,
    // because the capture leaves `a`, and clearing `b` brings it down to 2.
    EXPECT_EQ(token.use_count(), 3);
    TweenCallback c = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(token.use_count(), 3);
    b = nullptr;
    c();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 2);

    Tweens::DelayedCall(1, std::move(c));
    // The call runs here, but its capture is only checked for release after the next update.
    Step(1);
    EXPECT_EQ(*token, 2);
    Step(1);  // the finished record is recycled
    EXPECT_EQ(token.use_count(), 1);

    // An empty `std::function` must not be wrapped as if it were callable: the delayed call below
    // would then throw on completion, and the log check at the end would find it.
    EXPECT_FALSE(TweenCallback(std::function<void()>()));
    EXPECT_THROW(TweenCallback()(), std::bad_function_call);
    bool called = false;
    Tweens::DelayedCall(1, std::function<void()>([&] { called = true; }));
    Tweens::DelayedCall(1, std::function<void()>());  // completes with nothing to call
    Step(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(Logged("threw"));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float game = -1, real = -1;
    bool gameCall = false, realCall = false;
    Linear(game);
    Linear(real).SetRealTime();
    Tweens::DelayedCall(0.5f, [&] { gameCall = true; });
    Tweens::DelayedCall(
        0.5f, [&] { realCall = true; }, true);
    // Scale 0 stops game time while real time goes on: after two steps of 0.25 the real-time tween
    // is at 5 and its delayed call has run.
    Time::SetTimeScale(0);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(real, 5);
    EXPECT_TRUE(realCall);
    EXPECT_FLOAT_EQ(game, 0);  // started, but not advanced
    EXPECT_FALSE(gameCall);
    Time::SetTimeScale(0.5f);
    // At half scale a step of 0.25 advances game time by 0.125, so the game tween shows 1.25.
    Step(0.25f);
    EXPECT_FLOAT_EQ(game, 1.25f);
}

TEST_F(TweenTest, GotoPausesMovesAndCompletesAtTheEnd) {
    float value = -1;
    bool completed = false;
    Tween t = Linear(value).SetLoops(2, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Time counts across loops: 1.5 is half way through the second loop, which plays backwards
    // from 10, so the value is 5. Passing false to `Elapsed` or `Duration` asks about a single
    // loop, giving 0.5 and 1.
    t.Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 2);
    EXPECT_FLOAT_EQ(t.Duration(false), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5);  // paused
    EXPECT_FALSE(t.IsPlaying());

    // Passing true plays on from the new position: 0.25 plus the step of 0.25 is 0.5 seconds into
    // the first loop, again 5.
    t.Goto(0.25f, true);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(t.IsPlaying());

    // A time past the total of 2 seconds stops at the end, where the yoyo is back at 0. It
    // completes and kills the tween at once, without an update.
    t.Goto(3);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EndlessTweensReportInfiniteDuration) {
    float value = 0;
    EXPECT_EQ(Linear(value).SetLoops(-1).Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, RelativeAndFromResolveAgainstTheCurrentValue) {
    struct Case {
        bool relative, from;
        float startSeen, endSeen;
    };
    // The current value is 2 and the given value 3. Relative makes the target 2 + 3 = 5; `From`
    // swaps the ends, so both together play from 5 to 2.
    const Case cases[] = {{false, false, 2, 3}, {true, false, 2, 5}, {false, true, 3, 2}, {true, true, 5, 2}};
    for (const auto& c : cases) {
        float x = 2;
        std::vector<float> seen;
        // The setter only records and never changes `x`, so the getter returns 2 whenever it is
        // read.
        Tween t = Tweens::To<float>([&] { return x; }, [&](float v) { seen.push_back(v); }, 3.f, 1.f);
        if (c.relative) t.SetRelative();
        if (c.from) t.From();
        // A step of zero length still starts the tween and writes its start value; the next step
        // writes the end. That makes exactly two recorded values.
        Step(0);
        Step(1);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FLOAT_EQ(seen.front(), c.startSeen);
        EXPECT_FLOAT_EQ(seen.back(), c.endSeen);
    }
}

TEST_F(TweenTest, SequenceOrdersChildrenAndCallbacks) {
    float x = -1, y = -1;
    std::vector<std::string> events;
    // Each returned callback keeps its own copy of the text, since `e` ends with this call, and
    // refers to the shared list.
    const auto log = [&](std::string e) { return [&events, e] { events.push_back(e); }; };
    // `Append` places a child at the current end and `Join` beside the last appended one, so the
    // children run over 0 to 1, 1 to 2 and 1 to 2. Callbacks fire by their time and not by the
    // order they were added: "at 0" is inserted after "at 1.5" but comes first.
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::To<float>(nullptr, 0.f, 1.f, 1.f, [&](float v) { x = v; })
                                 .SetEase(Ease::Linear)
                                 .OnComplete(log("a done")))
                     .Append(Tweens::To<float>(nullptr, 1.f, 2.f, 1.f, [&](float v) { x = v; })
                                 .SetEase(Ease::Linear)
                                 .OnStart(log("b start")))
                     .Join(Tweens::To<float>(nullptr, 0.f, 1.f, 1.f, [&](float v) { y = v; }).SetEase(Ease::Linear))
                     .InsertCallback(1.5f, log("at 1.5"))
                     .InsertCallback(0, log("at 0"))
                     .AppendCallback(log("end"))
                     .OnComplete(log("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -1);  // the joined tween has not started
    // This single step runs from 0.5 to 1.5, across the seam between the children. The first must
    // finish before the second starts, and the callback at exactly 1.5 belongs to this step.
    Step(1);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "a done", "b start", "at 1.5", "end", "sequence done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceIntervalsAndInsertion) {
    float x = -1, y = -1;
    // `PrependInterval` shifts what is already placed by 0.5: `x` runs from 0.5 to 1.5, `y` from 1
    // to 1.5, and the interval ends at 2.5. At 1.25 seconds `x` is therefore 0.75 and `y` 0.5.
    Tweens::NewSequence()
        .Append(Tweens::To<float>(nullptr, 0.f, 1.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .AppendInterval(1)
        .Insert(0.5f, Tweens::To<float>(nullptr, 0.f, 1.f, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, -1);
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(1);
    EXPECT_TRUE(Tweens::ActiveCount() > 0);  // the trailing interval
    Step(0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Two children drive the same value one after the other: rewinding must leave the earlier one showing.
TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        float at[4];  // after 1.5, 2.5, 3.5, 4 seconds
    };
    // One loop lasts 2 seconds and goes from 0 to 1, then from 1 to 3. At 2.5 seconds Yoyo is 0.5
    // into its way back, which is position 1.5 and value 2; Restart is at position 0.5 and value
    // 0.5.
    const Case cases[] = {{LoopType::Yoyo, {2, 2, 0.5f, 0}}, {LoopType::Restart, {2, 0.5f, 2, 3}}};
    for (const auto& c : cases) {
        float x = -1;
        int steps = 0;
        Tweens::NewSequence()
            .Append(Tweens::To<float>(nullptr, 0.f, 1.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .Append(Tweens::To<float>(nullptr, 1.f, 3.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        const float dts[] = {1.5f, 1, 1, 0.5f};
        for (int i = 0; i < 4; ++i) {
            Step(dts[i]);
            EXPECT_FLOAT_EQ(x, c.at[i]) << "loop type " << static_cast<int>(c.type) << " step " << i;
        }
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    float x = -1;
    Tween child = Linear(x);
    Sequence s = Tweens::NewSequence().Append(child);
    // A child obeys its sequence alone: the pause is refused with a log line and `x` still moves
    // to 5.
    child.Pause();
    EXPECT_TRUE(Logged("inside a sequence"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    // The sequence has started, so the append is refused and its duration stays 1.
    s.Append(Linear(x));
    EXPECT_TRUE(Logged("cannot change once it has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    float self = -1, other = -1, later = -1;
    int selfUpdates = 0;
    Tween created;
    Tween victim;
    // The callback refers to `killer` and `victim` before they are assigned. That works because it
    // first runs inside `Step`, after both assignments.
    Tween killer = Linear(self).OnUpdate([&] {
        if (++selfUpdates == 2) {
            killer.Kill();
            victim.Kill();
            created = Linear(later);
        }
    });
    victim = Linear(other);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(self, 5);
    EXPECT_FLOAT_EQ(other, 2.5f);  // killed before its turn in the second update
    EXPECT_FLOAT_EQ(later, -1);    // made during the pass: starts on the next one
    EXPECT_FALSE(killer.IsActive());
    EXPECT_TRUE(created.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(self, 5);
    EXPECT_FLOAT_EQ(later, 2.5f);
}

TEST_F(TweenTest, ClearFromInsideASequenceCallbackIsSafe) {
    float x = -1;
    Tweens::NewSequence()
        .Append(Linear(x))
        .InsertCallback(0.5f, [] { Tweens::Clear(); })
        .Append(Linear(x))
        .OnComplete([] { FAIL() << "cleared tweens call nothing"; });
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Step(1);
}

TEST_F(TweenTest, HandlesToKilledTweensStayInertWhenTheirRecordIsReused) {
    float a = -1, b = -1;
    Tween old = Linear(a);
    old.Kill();
    // An update has to pass before the killed tween's slot is free for the next one.
    Step(0.25f);
    Tween reused = Linear(b);
    // Both handles name the same slot, so the slot number alone cannot tell them apart; the stale
    // one must not reach the new tween.
    EXPECT_EQ(reused.handle().slot, old.handle().slot);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    Step(0.25f);
    EXPECT_TRUE(reused.IsActive());
    EXPECT_FLOAT_EQ(b, 2.5f);
}

TEST_F(TweenTest, DestroyedTargetStopsTweensSilently) {
    auto target = std::make_unique<Target>();
    float x = -1, nested = -1, kept = -1;
    int callbacks = 0;
    const auto count = [&] { ++callbacks; };
    Linear(x).SetTarget(target.get()).OnComplete(count).OnKill(count);
    Tweens::DelayedCall(0.5f, count).SetTarget(target.get());
    // A paused tween of the same target must disappear as well, or the active count at the end
    // would not be 0.
    Linear(x).SetTarget(target.get()).Pause();
    Tweens::NewSequence().Append(Linear(nested).SetTarget(target.get()).OnKill(count)).Join(Linear(kept));
    Step(0.25f);
    // The target goes away without any `Kill`. Its tweens stop at 2.5 and run neither complete nor
    // kill callbacks, and the delayed call is dropped.
    target.reset();
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(nested, 2.5f);
    EXPECT_FLOAT_EQ(kept, 10);  // the rest of its sequence plays on
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheEngineCarriesOn) {
    float x = -1;
    // The value is written before the callback throws, so `x` still reaches 10. The log line says
    // id 0 because no id was set.
    Linear(x, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    // A throwing setter ends its own tween, long before its 1 second is over, instead of throwing
    // again on each update.
    Tweens::To<float>(nullptr, 0.f, 1.f, 1.f, [](float) { throw std::runtime_error("bad setter"); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_TRUE(Logged("complete callback (id 0) threw: boom"));
    EXPECT_TRUE(Logged("threw and was killed: bad setter"));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, LogLevelFiltersTheEnginesWarnings) {
    float x = 0;
    Tween dead = Linear(x);
    dead.Kill();
    Tweens::SetLogLevel(LogLevel::Error);
    Tweens::NewSequence().Append(dead);
    Tweens::DelayedCall(-1, [] {});
    EXPECT_TRUE(logLines.empty());
    // Repeating the same two calls at the lower threshold shows that the silence above came from
    // the filter and not from the calls being accepted.
    Tweens::SetLogLevel(LogLevel::Warning);
    Tweens::NewSequence().Append(dead);
    Tweens::DelayedCall(-1, [] {});
    EXPECT_TRUE(Logged("cannot add a killed tween"));
    EXPECT_TRUE(Logged("delayed call time -1 is not a usable number of seconds"));
}

TEST_F(TweenTest, TransformTweens) {
    Scene scene("Tweens", 0);
    Transform& t = scene.CreateObject("Mover")->transform();
    t.SetPosition({1, 0, 0});
    t.SetLocalScale(Vec3::one);
    Tweens::Move(t, {3, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(t, 0.5f, 1).SetEase(Ease::Linear);
    // Relative adds 90 degrees to the unrotated start, so half time shows 45.
    Tweens::Rotate(t, {0, 90, 0}, 1).SetRelative().SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(t.position().x, 2, 1e-5);
    EXPECT_NEAR(t.localScale().y, 0.75f, 1e-5);
    EXPECT_NEAR(Angle(t.rotation(), Euler(0, 45, 0)), 0, 1e-2);
    Step(0.5f);
    EXPECT_NEAR(Angle(t.rotation(), Euler(0, 90, 0)), 0, 1e-2);

    // Angles mode plays whole turns that the shortest way would skip.
    Tween spin = Tweens::RotateLocal(t, {0, 720, 0}, 1, RotateMode::Angles).SetRelative().SetEase(Ease::Linear);
    // A quarter of 720 is 180, added to the 90 already there. The end, 90 + 720 = 810 degrees, is
    // the same orientation as 90.
    Step(0.25f);
    EXPECT_NEAR(Angle(t.localRotation(), Euler(0, 270, 0)), 0, 1e-2);
    spin.Complete();
    EXPECT_NEAR(Angle(t.localRotation(), Euler(0, 90, 0)), 0, 1e-2);
    // By now every tween of this transform has finished, so none is left to kill.
    EXPECT_EQ(Tweens::Kill(&t), 0);
}

}  // namespace
