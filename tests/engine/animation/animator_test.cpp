/*
 * Drives an Animator through the TestCharacter controller and checks transitions, clip events,
 * speed, direct jumps and error reports. SetUp puts the Animator and an event-counting component
 * on one object, since clip events reach the test through that receiver. Each test sets
 * parameters, advances the engine with Step and then reads the current state, the normalized time
 * or the recorded calls. The last test needs no running engine: it loads faulty controller files
 * and checks the text of the errors.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Records the clip events it accepts, in order. Any function name other than the two listed
// returns false and leaves the list unchanged, so the counts in the tests cover just those two.
class EventCounter final : public Component, public AnimationEventReceiver {
    VELMORA_COMPONENT(EventCounter)
public:
    std::vector<std::string> calls;
    bool OnAnimationEvent(std::string_view function) override {
        if (function != "Step" && function != "PunchFinished") return false;
        calls.emplace_back(function);
        return true;
    }
};

class AnimatorTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The asset root and the animation types are set up before the controller is loaded by its
        // path below the root.
        Assets::SetRoot(VELMORA_SOURCE_ASSETS);
        RegisterAnimationTypes();
        auto* go = GameObject::Create("Guard");
        counter = go->AddComponent<EventCounter>();
        animator = go->AddComponent<Animator>();
        animator->SetController(AssetDatabase::Load<AnimatorController>("animators/TestCharacter"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // animator that has no controller.
        ASSERT_NE(animator->controller(), nullptr);
    }
    void Request(int state) {  // what the game's animation driver does
        animator->SetInteger("AnimState", state);
        animator->SetTrigger("AnyState");
    }
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;
};

TEST_F(AnimatorTest, AnyStateTransitionsNeedTheTriggerAndTheMatchingInteger) {
    EXPECT_EQ(animator->CurrentState(0), "Idle01");
    animator->SetInteger("AnimState", 20);
    Step(0.02f);
    EXPECT_EQ(animator->CurrentState(0), "Idle01");  // the integer alone does nothing
    animator->SetTrigger("AnyState");
    Step(0.02f);
    EXPECT_EQ(animator->CurrentState(0), "Walk01");
    EXPECT_FALSE(animator->GetBool("AnyState"));  // used up by the transition
    Request(77);                                  // no state for it: the trigger waits
    Step(0.02f);
    EXPECT_EQ(animator->CurrentState(0), "Walk01");
    EXPECT_TRUE(animator->GetBool("AnyState"));
    // The trigger from Request(77) is still set, so changing the integer to 0 is enough to leave
    // Walk01 without a second SetTrigger.
    animator->SetInteger(Animator::StringToHash("AnimState"), 0);  // by hash, as a cached id
    Step(0.02f);
    EXPECT_EQ(animator->CurrentState(0), "Idle01");
    Request(0);
    Step(0.02f);
    EXPECT_EQ(animator->CurrentState(0), "Idle01");
    // Had Request(0) restarted Idle01, its time would be back near the start. The lower bound
    // shows that the time has gone on past the first frames.
    EXPECT_LT(animator->NormalizedTime(0), 0.05f);  // no transition to itself, the clip runs on
    EXPECT_GT(animator->NormalizedTime(0), 0.015f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    Request(20);
    Step(0.1f, 3);  // enters Walk01 in the first frame, 0.3 s of clip by now
    EXPECT_TRUE(counter->calls.empty());
    Step(0.1f, 20);  // to 2.3 s: passes at 0.5 and 1.5
    EXPECT_EQ(counter->calls.size(), 2u);
    // 0.3 s at speed 10 moves the clip from 2.3 s to 5.3 s, past 2.5, 3.5 and 4.5. Each pass must
    // fire even though one frame skips over whole loops, which takes the count from 2 to 5.
    animator->speed = 10;
    Step(0.3f);  // one frame of 3 s of clip crosses three more event times
    animator->speed = 1;
    EXPECT_EQ(counter->calls.size(), 5u);

    counter->calls.clear();
    // AnimState is still 20 here, but its trigger was used up on entering Walk01, so the character
    // stays in Idle01 after the punch.
    animator->SetTrigger("Hit");
    Step(0.1f, 10);
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"PunchFinished"}));  // a clip that does not loop: once
    EXPECT_EQ(animator->CurrentState(0), "Idle01");                          // left at its exit time
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeAndPlayJumpsToAState) {
    // Play takes effect at once: state and time are read back before any Step. The start at 0.25
    // lies before the event at 0.5, so a later crossing can be counted.
    animator->Play("Walk01", -1, 0.25f);
    EXPECT_EQ(animator->CurrentState(0), "Walk01");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.25f);
    animator->speed = 0;
    Step(0.1f, 20);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.25f);
    EXPECT_TRUE(counter->calls.empty());
    // Two frames of 0.1 s at speed 2 add 0.4 to 0.25, giving 0.65. The event at 0.5 is crossed
    // once on the way.
    animator->speed = 2;
    Step(0.1f, 2);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.65f, 1e-4f);
    EXPECT_EQ(counter->calls.size(), 1u);
    // A disabled animator keeps its time, so enabling it again would find the clip at 0.65.
    animator->SetEnabled(false);
    Step(0.1f, 5);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.65f, 1e-4f);
}

TEST_F(AnimatorTest, MistakesAreReportedWithoutChangingState) {
    animator->Play("Run01");
    EXPECT_TRUE(LogContains("Animator on 'Guard': controller 'animators/TestCharacter' has no state 'Run01'"));
    // The wrong setter is reported and the value dropped: GetInteger still reads 0 below, not 3.
    animator->SetFloat("AnimState", 3);
    EXPECT_TRUE(LogContains("SetFloat on parameter 'AnimState', which is a Int"));
    animator->SetTrigger("Nope");
    EXPECT_TRUE(LogContains("SetTrigger: no parameter has the hash"));
    EXPECT_EQ(animator->CurrentState(0), "Idle01");
    EXPECT_EQ(animator->GetInteger("AnimState"), 0);
    // Asking for layer 3 gives an empty name instead of failing.
    EXPECT_EQ(animator->CurrentState(3), "");
}

TEST(AnimatorControllerData, BrokenControllersNameTheFileAndTheFault) {
    // Points the asset root at the broken fixtures. AnimatorTest sets its own root in every SetUp,
    // so the order of the tests does not matter.
    Assets::SetRoot(std::string(VELMORA_SOURCE_ASSETS) + "/../tests/engine/animation/fixtures");
    RegisterAnimationTypes();
    std::string error;
    EXPECT_EQ(AssetDatabase::LoadAny("animators/MissingState", error), nullptr);
    // The messages must name the file and the exact place of the fault, because whoever edits the
    // data has nothing else to go by.
    EXPECT_NE(error.find("animators/MissingState.json"), std::string::npos) << error;
    EXPECT_NE(error.find("layer 'Base', transitions[0]: the state 'Run01' does not exist"), std::string::npos) << error;
    EXPECT_EQ(AssetDatabase::LoadAny("animators/WrongMode", error), nullptr);
    EXPECT_NE(error.find("a Int parameter 'AnimState' cannot be tested with If"), std::string::npos) << error;
}

}  // namespace
