/*
 * Drives the animation scripts against real animator controllers and checks what the animator, the
 * poser and the scripts' own events show. A script call writes animator parameters at once, but
 * the animator takes up the new state when a frame is stepped, so most checks come after Frame.
 * Clip events travel the other way, from the animator back to the script's listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/CharacterPoser.h"
#include "game/animation/AnimationScript.h"
#include "game/animation/RandomAnimation.h"
#include "support/EngineFixture.h"

using Engine::Animator;

namespace {

class AnimationScriptTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterAnimationTypes();
    }
    // A character on a shipped controller, with its driver created after the animator.
    template <class Script = AnimationScript>
    Script* MakeCharacter(const char* controller, float animatorSpeed = 1) {
        Engine::CreationBatch batch;
        Engine::GameObject* go = Engine::GameObject::Create(controller);
        animator = go->AddComponent<Animator>();
        animator->SetController(
            Engine::AssetDatabase::Load<Engine::AnimatorController>(std::string("animators/") + controller));
        // Set before the script is added, because the script takes the speed it finds at creation
        // as its default.
        animator->speed = animatorSpeed;
        // The animator and poser members follow the latest character; a test with two characters
        // must keep its own pointer to the first.
        poser = go->AddComponent<Engine::CharacterPoser>();
        return go->AddComponent<Script>();
    }
    void Frame(int n = 1) { Step(0.02f, n); }

    Animator* animator = nullptr;
    Engine::CharacterPoser* poser = nullptr;
};

TEST_F(AnimationScriptTest, EachNumberedStateShowsItsAnimatorStateOnBothCharacters) {
    struct Case {
        const char* controller;
        AnimationStates state;
        const char* shown;
    };
    const Case cases[] = {
        {"Creature", AnimationStates::Walk01, "Walk01"}, {"Creature", AnimationStates::Run01, "Run01"},
        {"Creature", AnimationStates::Idle01, "Idle01"}, {"Guard", AnimationStates::Walk01, "Walk01"},
        {"Guard", AnimationStates::Run01, "Run01"},      {"Guard", AnimationStates::GuardIdle01, "GuardIdle01"},
        {"Guard", AnimationStates::Idle10, "Idle10"},    {"Guard", AnimationStates::Idle01, "Idle01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controller << " " << c.shown);
        AnimationScript* script = MakeCharacter(c.controller);
        script->SetAnimationState(AnimationStates::Walk01);  // start from another state where one exists
        Frame();
        script->SetAnimationState(c.state);
        // The parameter and the script's record change without a frame; the animator's current
        // state is checked after one.
        EXPECT_EQ(animator->GetInteger("AnimState"), static_cast<int>(c.state));
        EXPECT_EQ(script->CurrentAnimState(), c.state);
        Frame();
        EXPECT_EQ(animator->CurrentState(0), c.shown);
        EXPECT_EQ(poser->pose.state, c.shown) << "the poser shows the state of the same frame";
        EXPECT_FLOAT_EQ(poser->pose.normalizedTime, animator->NormalizedTime(0));
        Engine::Destroy(&script->gameObject());
        Frame();
    }
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front().second;
}

TEST_F(AnimationScriptTest, RequestingTheShownStateFiresTheTriggersAgainWithoutRestartingIt) {
    AnimationScript* script = MakeCharacter("Creature");
    script->SetAnimationState(AnimationStates::Walk01);
    Frame(10);
    EXPECT_FALSE(animator->GetBool("AnyState")) << "used up by the transition";
    // Ten frames have run by now, so a restart would drop the time back towards zero and fail the
    // last check.
    const float into = animator->NormalizedTime(0);
    script->SetAnimationState(AnimationStates::Walk01);
    // The first request's trigger was consumed, so finding it set again proves that the script
    // fires it even for the state already shown.
    EXPECT_TRUE(animator->GetBool("AnyState"));
    EXPECT_TRUE(animator->GetBool("AnyState2"));
    Frame();
    EXPECT_EQ(animator->CurrentState(0), "Walk01");
    EXPECT_GT(animator->NormalizedTime(0), into);
}

TEST_F(AnimationScriptTest, ResetStateOnlyChangesWhatIsReported) {
    AnimationScript* script = MakeCharacter("Guard");
    script->SetAnimationState(AnimationStates::Run01);
    Frame();
    // ResetState rewrites the script's own record and leaves the animator alone: even after a
    // frame, the parameter and the shown state are still Run01.
    script->ResetState(AnimationStates::GuardIdle01);
    Frame();
    EXPECT_EQ(script->CurrentAnimState(), AnimationStates::GuardIdle01);
    EXPECT_EQ(animator->GetInteger("AnimState"), static_cast<int>(AnimationStates::Run01));
    EXPECT_EQ(animator->CurrentState(0), "Run01");
}

TEST_F(AnimationScriptTest, SpeedZeroHoldsThePoseAndTheDefaultIsTheSpeedAtCreation) {
    AnimationScript* script = MakeCharacter("Creature", 0.5f);
    script->SetAnimatorSpeed(0);
    Frame();
    const float held = animator->NormalizedTime(0);
    Frame(10);
    // Exact equality is meant: at speed zero ten frames must add nothing at all.
    EXPECT_EQ(animator->NormalizedTime(0), held);
    script->SetAnimatorSpeed(2);
    script->SetAnimatorDefaultSpeed();
    // The default is the 0.5 given at creation, neither 1 nor the 2 set just before.
    EXPECT_EQ(animator->speed, 0.5f);
}

TEST_F(AnimationScriptTest, FlagsAndSpeedReachTheirParameters) {
    AnimationScript* script = MakeCharacter("Guard");
    script->SetHasRifle(true);
    script->SetIsAiming(true);
    script->SetWalkingSpeed(3.2f);
    EXPECT_TRUE(script->HasRifle());
    EXPECT_TRUE(animator->GetBool("Rifle"));
    EXPECT_TRUE(animator->GetBool("Aiming"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.2f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AnimationScriptTest, ClipEventsComeBackAsEventsAndABlowPlaysOutWhenTheStateChangesMeanwhile) {
    auto* creature = MakeCharacter<PlayerAnimationScript>("Creature");
    // Making the guard below overwrites the animator member, so the creature's is kept here.
    Engine::Animator* creatureAnimator = animator;
    AnimationScript* guard = MakeCharacter("Guard");
    std::vector<std::string> raised;
    creature->OnPunchAnimFinished.Add(nullptr, this, [&] { raised.push_back("PunchFinished"); });
    guard->OnMeleeAnimationHit.Add(nullptr, this, [&] { raised.push_back("MeleeHit"); });

    creature->SetAnimationState(AnimationStates::Walk01);
    Frame();
    creature->PlayPunchAnim();
    guard->MeleeAttack();
    Frame();
    EXPECT_EQ(creatureAnimator->CurrentState(0), "Attack01");
    // Asking for Idle01 does not cut the punch short; the request waits in the parameter until the
    // blow has played out.
    creature->SetAnimationState(AnimationStates::Idle01);  // the dash ends during the punch
    // With the frame already stepped, 21 frames of 0.02 s make 0.42 s, just past the end of the
    // punch.
    Frame(20);                                             // the 0.4 s punch
    // The order matters too: the guard's hit falls within its swing, before the creature's punch
    // ends.
    EXPECT_EQ(raised, (std::vector<std::string>{"MeleeHit", "PunchFinished"}));
    // A few more frames let the animator leave the finished punch for the requested state.
    Frame(5);
    EXPECT_EQ(creatureAnimator->CurrentState(0), "Idle01") << "back to the state asked for meanwhile";
    EXPECT_TRUE(logLines.empty()) << logLines.front().second;
}

TEST_F(AnimationScriptTest, RandomAnimationStartsANamedStateAtTheSetPointOrReportsNoNames) {
    Engine::GameObject* go = Engine::GameObject::Create("Flag");
    auto* flagAnimator = go->AddComponent<Animator>();
    flagAnimator->SetController(Engine::AssetDatabase::Load<Engine::AnimatorController>("animators/Guard"));
    // Starts disabled to show that RandomAnimation switches the animator on itself.
    flagAnimator->SetEnabled(false);
    auto* random = go->AddComponent<RandomAnimation>();
    random->_animationNames = {"GuardIdle01"};
    // With the random phase off and a single name in the list, both the state and its starting
    // point are fixed, so the result can be checked exactly.
    random->_randomPhase = false;
    random->_normilizedStartPlayTime = 0.25f;
    Frame();
    EXPECT_TRUE(flagAnimator->enabled());
    EXPECT_EQ(flagAnimator->CurrentState(0), "GuardIdle01");
    // One 0.02 s frame has run since the start; over a 3 s state that adds about 0.0067, giving
    // 0.2567.
    EXPECT_NEAR(flagAnimator->NormalizedTime(0), 0.25f + 0.02f / 3, 1e-4f);

    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    bare->AddComponent<Animator>();
    // Its name list is left empty, which must end in a log line naming the object.
    bare->AddComponent<RandomAnimation>();
    Frame();
    EXPECT_TRUE(LogContains("RandomAnimation on 'Bare': _animationNames is empty"));
}

}  // namespace
