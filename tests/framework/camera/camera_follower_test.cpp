/*
 * Drives camera rigs, lens handlers and shakes through simulated frames and compares poses, fields
 * of view and event order with values worked out by hand. The rig tests begin at MakeRig, which
 * builds the object tree and fills in the follower's references, then alternate a call, a stretch
 * of stepped time and a check. The handlers added in SetUp append to one shared events list, so a
 * test that cares only about later events clears it first. Stepped times often overshoot a
 * duration slightly, so that the end value has been reached when it is checked. The shake tests
 * use a second fixture that measures the distance from a fixed rest position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "framework/camera/CameraFOVHandler.h"
#include "framework/camera/CameraFollower.h"
#include "framework/camera/ObjectShake.h"
#include "support/EngineFixture.h"
#include "support/FieldSetter.h"

using Engine::GameObject;
using Engine::Vector3;
using Game::Core::CameraFocusPoint;
using Game::Core::CameraFollower;
using Game::Core::CameraPOVData;
using Game::Core::ObjectShake;

namespace {

// A rig: the follower on the system holder, a camera holder under it and the camera with its shake.
class CameraFollowerTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        listener = GameObject::Create("Listener");
        for (Engine::Event<>* channel : {&CameraFollower::OnPOVChangeStart, &CameraFollower::OnPOVChangeEnd,
                                         &CameraFollower::OnFocusStart, &CameraFollower::OnFocusFinished}) {
            const char* name = channel->Name();
            // The first 15 characters are the owner's name and its separator, so the entry
            // recorded is just "OnPOVChangeStart". A channel name shorter than that would make
            // substr throw std::out_of_range. The name is captured by value because the handler
            // runs after the loop variable is gone.
            channel->Add(listener, this, [this, name] { events.push_back(std::string(name).substr(15)); });
        }
        // This channel passes the focus point itself, so the entry also carries the name of the
        // object reached, which lets a test check the order of visits. A point without a transform
        // is recorded as "?".
        CameraFollower::OnFocused.Add(listener, this, [this](const CameraFocusPoint& p) {
            events.push_back("OnFocused " + (p.Point ? p.Point->gameObject().name() : std::string("?")));
        });
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // Builds the three nested objects and keeps the camera, shake and follower in the fixture for
    // the test to read. The batch stays open until the function returns, so the points of view and
    // references are set before it closes. The tests then rely on the first point of view being in
    // force on return, with no frame stepped.
    CameraFollower* MakeRig(std::vector<CameraPOVData> povs) {
        Engine::CreationBatch batch;
        GameObject* system = GameObject::Create("Rig");
        GameObject* holder = GameObject::Create("CameraHolder", &system->transform());
        GameObject* camera = GameObject::Create("Camera", &holder->transform());
        cam = camera->AddComponent<Engine::Camera>();
        shake = camera->AddComponent<ObjectShake>();
        rig = system->AddComponent<CameraFollower>();
        SetField(*rig, povs, camera->transform(), *shake);
        return rig;
    }
    // The settings a scene would give.
    static void SetField(CameraFollower& follower, std::vector<CameraPOVData> povs, Engine::Transform& camera,
                         ObjectShake& s) {
        follower.CameraPOV_s = std::move(povs);
        struct Refs final : ::Test::FieldSetter {
            Engine::ObjectId cameraId, shakeId;
            // Fields are matched by their reflected names, and a reference with another name keeps
            // its id. Renaming either field in the follower would leave it unset here without a
            // compile error.
            void VisitRef(std::string_view name, Engine::ObjectId& id, const Engine::RefTarget&) override {
                if (name == "_cameraTransform") id = cameraId;
                if (name == "_cameraShake") id = shakeId;
            }
        } refs;
        refs.cameraId = camera.Id();
        refs.shakeId = s.Id();
        follower.Reflect(refs);
    }
    static CameraPOVData Pov(const char* name, Vector3 position, float fov, float yaw = 0) {
        return {name, position, Engine::Euler(0, yaw, 0), fov};
    }
    // The camera's parent, whose local pose carries the point of view. It is valid only after
    // MakeRig. Following and focusing are checked on HolderTransform() instead, so the two
    // movements can be tested apart.
    Engine::Transform& Holder() const { return *rig->CameraTransform()->parent(); }
    static GameObject* Point(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go;
    }
    // Compares by the length of the difference, so one tolerance covers the three axes together,
    // and prints both vectors on failure.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        EXPECT_NEAR(glm::distance(a, b), 0, tolerance)
            << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
    }

    GameObject* listener = nullptr;
    std::vector<std::string> events;
    CameraFollower* rig = nullptr;
    Engine::Camera* cam = nullptr;
    ObjectShake* shake = nullptr;
};

TEST_F(CameraFollowerTest, TheFirstPointOfViewAppliesAtOnceWhenTheRigIsCreated) {
    MakeRig({Pov("Top", {0, 10, -4}, 50), Pov("Close", {0, 3, -2}, 70)});
    ExpectNear(Holder().localPosition(), {0, 10, -4});
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    EXPECT_EQ(rig->ActivePov()->Name, "Top");
    // Even a point of view applied without any time passing reports both a start and an end.
    EXPECT_EQ(events, (std::vector<std::string>{"OnPOVChangeStart", "OnPOVChangeEnd"}));
    EXPECT_EQ(rig->HolderTransform()->parent(), nullptr);
}

TEST_F(CameraFollowerTest, APointOfViewChangeEasesThePoseAndTheFieldOfViewToTheirEnds) {
    MakeRig({Pov("Top", {0, 10, -4}, 50), Pov("Close", {0, 2, -2}, 70, 90)});
    events.clear();
    // The change lasts one second, so 0.5 s is its middle. Height goes from 10 to 2 and gives 6,
    // depth from -4 to -2 gives -3, the field of view from 50 to 70 gives 60, and the yaw from 0
    // to 90 gives 45. The tolerances are loose here and tight at the end, where the values must
    // land on their targets.
    rig->ChangePov("Close", 1);
    EXPECT_TRUE(shake->IgnoreShake()) << "no shake while the view moves";
    StepFor(0.5f);
    ExpectNear(Holder().localPosition(), {0, 6, -3}, 0.05f);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.5f);
    EXPECT_NEAR(Engine::Angle(Holder().localRotation(), Engine::Euler(0, 45, 0)), 0, 1.5f);
    StepFor(0.52f);
    ExpectNear(Holder().localPosition(), {0, 2, -2}, 1e-5f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    EXPECT_NEAR(Engine::Angle(Holder().localRotation(), Engine::Euler(0, 90, 0)), 0, 0.05f);
    EXPECT_FALSE(shake->IgnoreShake());
    EXPECT_EQ(events, (std::vector<std::string>{"OnPOVChangeStart", "OnPOVChangeEnd"}));

    events.clear();
    // The name and index 1 both mean the view already active, so neither call may raise an event
    // or start a change, even with a duration given.
    rig->ChangePov("Close", 1);
    rig->ChangePov(1, 1);
    EXPECT_TRUE(events.empty()) << "the active point of view again changes nothing";
    EXPECT_FALSE(rig->IsChangingPov());
}

TEST_F(CameraFollowerTest, APendingCallbackIsDroppedWhenAnotherChangeReplacesItsChange) {
    MakeRig({Pov("A", {0, 1, 0}, 60), Pov("B", {0, 2, 0}, 60), Pov("C", {0, 3, 0}, 60)});
    std::vector<std::string> calls;
    rig->SetOnPOV_ChangedCallback([&] { calls.push_back("at once"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"at once"})) << "no change runs: called once, at once";
    // The change to B would need 0.5 s but is replaced after 0.2 s, so its callback must not run,
    // neither at the replacement nor when C ends. The two callbacks appended during the change to
    // C both run, in the order they were added.
    rig->ChangePov("B", 0.5f);
    rig->SetOnPOV_ChangedCallback([&] { calls.push_back("B"); });
    StepFor(0.2f);
    rig->ChangePov("C", 0.5f);
    rig->AppendOnPOV_ChangedCallback([&] { calls.push_back("C1"); });
    rig->AppendOnPOV_ChangedCallback([&] { calls.push_back("C2"); });
    StepFor(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"at once", "C1", "C2"}));
    ExpectNear(Holder().localPosition(), {0, 3, 0});
}

TEST_F(CameraFollowerTest, UnknownPointsOfViewAreReported) {
    MakeRig({Pov("A", {0, 1, 0}, 60), Pov("B", {0, 2, 0}, 40)});
    // Indices start at 0 while the message counts from 1, so index 2 in a list of two is reported
    // as number 3. A bad index leaves the active view alone, unlike an unknown name below.
    rig->ChangePov(2);
    EXPECT_TRUE(LogContains("POV number 3 doesn't exist"));
    EXPECT_EQ(rig->ActivePov()->Name, "A");
    // Moving to B first makes the fallback visible: the unknown name must bring the rig back to
    // index 0, with A's field of view of 60 instead of B's 40. No frame is stepped, so a change
    // without a duration takes effect during the call.
    rig->ChangePov("B");
    rig->ChangePov("Missing");
    EXPECT_TRUE(LogContains("Didnt find POV with name Missing. Return 0 index = A."));
    EXPECT_EQ(rig->ActivePov()->Name, "A") << "the first one is used";
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST_F(CameraFollowerTest, TheRigFollowsItsTargetAtItsRateAndHandsOverToANewOne) {
    MakeRig({Pov("A", {0, 10, -5}, 60)});
    GameObject* a = Point("A", {10, 0, 0});
    GameObject* b = Point("B", {0, 0, 20});
    rig->SetFollowTarget(&a->transform());
    Step(0.02f);
    // A fifth of the way at 10 per second.
    ExpectNear(rig->HolderTransform()->position(), {2, 0, 0});
    StepFor(2);
    ExpectNear(rig->HolderTransform()->position(), {10, 0, 0}, 1e-3f);

    int finished = 0;
    // A hand-over of 1 s after a delay of 0.2 s. Once the delay and half the move have passed, the
    // rig is midway between {10, 0, 0} and {0, 0, 20}, which is {5, 0, 10}. The steps add up to
    // 1.22 s against the 1.2 s needed, so the last checks see the finished state.
    rig->ChangeTarget(&b->transform(), 1, 0.2f);
    rig->AppendOnChangeTarget_FinishedCallback([&] { ++finished; });
    StepFor(0.2f);
    // The delay keeps following the old target.
    ExpectNear(rig->HolderTransform()->position(), {10, 0, 0}, 1e-3f);
    StepFor(0.5f);
    ExpectNear(rig->HolderTransform()->position(), {5, 0, 10}, 0.3f);
    EXPECT_EQ(rig->FollowTarget(), nullptr) << "no following during the hand-over";
    StepFor(0.52f);
    ExpectNear(rig->HolderTransform()->position(), {0, 0, 20});
    EXPECT_EQ(rig->FollowTarget(), &b->transform());
    EXPECT_EQ(finished, 1);
    rig->AppendOnChangeTarget_FinishedCallback([&] { ++finished; });
    EXPECT_EQ(finished, 2) << "no hand-over runs: called at once";
}

TEST_F(CameraFollowerTest, AFocusRunVisitsEachPointThenReturnsToTheTarget) {
    MakeRig({Pov("Far", {0, 10, -5}, 60), Pov("Near", {0, 3, -2}, 45)});
    GameObject* target = Point("Target", {0, 0, 0});
    rig->SetFollowTarget(&target->transform());
    GameObject* door = Point("Door", {8, 0, 0});
    GameObject* chest = Point("Chest", {0, 0, 8});
    CameraFocusPoint first;
    first.Point = &door->transform();
    first.MoveDuration = 0.5f;
    first.OnReachedPointFocusDuration = 0.3f;
    first.POV_Name = "Near";
    // The first point added starts the run at once, and the second waits its turn. Door takes 0.5
    // s to reach and is held for 0.3 s. Chest gives only its hold of 0.2 s, so its move uses the
    // default duration, which the 1.02 s step below has to cover.
    rig->AddFocusPoint(first);
    rig->AddFocusPoint(&chest->transform(), 0.2f);
    EXPECT_TRUE(rig->IsFocusing());
    StepFor(0.52f);
    ExpectNear(rig->HolderTransform()->position(), {8, 0, 0});
    EXPECT_EQ(rig->ActivePov()->Name, "Near");
    StepFor(0.3f);
    StepFor(1.02f);
    ExpectNear(rig->HolderTransform()->position(), {0, 0, 8});
    // The target moves while the camera is still held at Chest, so the return has to end at the
    // target's current position and not at the one it had when the run began.
    target->transform().SetPosition({1, 0, 1});
    StepFor(0.2f + 1.04f);
    ExpectNear(rig->HolderTransform()->position(), {1, 0, 1});
    EXPECT_FALSE(rig->IsFocusing());
    EXPECT_EQ(rig->FollowTarget(), &target->transform()) << "following resumes";
    EXPECT_EQ(rig->ActivePov()->Name, "Far") << "the view it had when the run began";
    // The first pair comes from creating the rig, as this test does not clear the list. Door names
    // a point of view, so its change ends before "OnFocused Door" is raised. Chest names none and
    // adds no such pair. The last pair is the return to "Far", which ends before the run reports
    // that it is finished.
    const std::vector<std::string> expected{"OnPOVChangeStart", "OnPOVChangeEnd", "OnFocusStart",    "OnPOVChangeStart",
                                            "OnPOVChangeEnd",   "OnFocused Door", "OnFocused Chest", "OnPOVChangeStart",
                                            "OnPOVChangeEnd",   "OnFocusFinished"};
    EXPECT_EQ(events, expected);
}

TEST_F(CameraFollowerTest, AFieldOfViewBounceReturnsToItsStartOrItsEndTarget) {
    struct Case {
        bool orthographic;
        float endTarget;
        float expectedEnd;
    };
    // A negative end target means back to the start value, 60 for the field of view and 5 for the
    // size. Zero differs between the two: it is a real end for the field of view, but for the
    // orthographic size it also means back to the start.
    const Case cases[] = {{false, -1, 60}, {false, 0, 0}, {false, 45, 45}, {true, -1, 5}, {true, 0, 5}, {true, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orthographic ? "size" : "fov") + " end " + std::to_string(c.endTarget));
        GameObject* go = GameObject::Create("Lens");
        auto* camera = go->AddComponent<Engine::Camera>();
        auto* handler = go->AddComponent<Game::Core::CameraFOVHandler>();
        handler->Init(camera);
        if (c.orthographic)
            handler->DoOrthographicSizeBounce(2, 0.2f, 0.4f, c.endTarget);
        else
            handler->DoFOVBounce(20, 0.2f, 0.4f, c.endTarget);
        // The rise takes 0.2 s and adds the bounce to the start value, so the peaks are 60 + 20 =
        // 80 and 5 + 2 = 7. The fall takes another 0.4 s.
        StepFor(0.2f);
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.orthographic ? 7 : 80, 0.01f)
            << "the peak";
        StepFor(0.42f);
        EXPECT_FLOAT_EQ(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expectedEnd);
        EXPECT_FALSE(handler->IsChanging());
        Engine::Destroy(go);
    }
}

TEST_F(CameraFollowerTest, AFieldOfViewChangeEndsExactlyAndANewOneFinishesTheRunningOneFirst) {
    GameObject* go = GameObject::Create("Lens");
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* handler = go->AddComponent<Game::Core::CameraFOVHandler>();
    handler->Init(camera);
    handler->ChangeFOV(90, 1, Engine::Ease::InOutSine);
    StepFor(0.5f);
    // Halfway through a symmetric ease the value is the mean of both ends, (60 + 90) / 2 = 75.
    EXPECT_NEAR(camera->fieldOfView, 75, 0.1f);
    handler->ChangeFOV(30, 0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90) << "the running change jumps to its end";
    StepFor(0.52f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    handler->ResetFOV();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    // The height seen at distance d is 2 * d * tan(fov / 2). With the field of view back at 60 and
    // d = 10 that is 20 * tan(30°), about 11.55, and the width is the height times the aspect.
    const Engine::Vector2 bounds = handler->GetFrustrumBounds(10);
    EXPECT_NEAR(bounds.y, 2 * 10 * std::tan(glm::radians(30.f)), 1e-4f);
    EXPECT_NEAR(bounds.x, bounds.y * camera->aspect(), 1e-4f);
    // The size is given as a world width, so it must come back as the width of the bounds whatever
    // the camera's aspect is.
    handler->ChangeOrthographicSizeWorldX(12);
    EXPECT_NEAR(handler->GetOrthographicBounds().x, 12, 1e-4f);
}

// The shaken transform's distance from rest, sampled each frame of 0.02 s.
class ObjectShakeTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Shaken");
        go->transform().SetLocalPosition(rest);
        shake = go->AddComponent<ObjectShake>();
    }
    // The time scale is global engine state, so a value set by a shake case must not stay in force
    // after it.
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    float Offset() const { return glm::distance(shake->transform().localPosition(), rest); }
    // Steps frame by frame and keeps the largest offset, since a single sample could catch the
    // shake near its rest position. Adding 0.5 rounds the frame count, so that 0.36 / 0.02 gives
    // 18 even if the float quotient falls just below it.
    float PeakOver(float seconds) {
        float peak = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            Step(0.02f);
            peak = std::max(peak, Offset());
        }
        return peak;
    }
    const Vector3 rest{1, 2, 3};
    ObjectShake* shake = nullptr;
};

TEST_F(ObjectShakeTest, AShakeRisesHoldsThenDecaysBackToRest) {
    struct Case {
        bool timeDependent;
        float timeScale;
        float stretch;  // real seconds per shake second
    };
    // The first case slows the game to a fifth and expects no effect on the shake. The second runs
    // at half speed and follows game time, so each phase takes twice as long.
    for (const Case& c : {Case{false, 0.2f, 1}, Case{true, 0.5f, 2}}) {
        SCOPED_TRACE(c.timeDependent ? "game time" : "real time");
        Engine::Time::SetTimeScale(c.timeScale);
        EXPECT_FALSE(shake->enabled()) << "enabled only while shaking";
        // Attack 0.2 s, hold 0.4 s and release 0.4 s. In the real time case the checks fall at
        // 0.02 s, 0.22 s (full), 0.58 s (still held), 0.82 s (a little over half released) and
        // 1.12 s (over).
        shake->DoShake(0.5f, 8, 0.2f, 0.4f, 0.4f, c.timeDependent, false, 3);
        EXPECT_TRUE(shake->IsShaking());
        Step(0.02f);
        EXPECT_LT(shake->CurrentShakeAmount(), 0.1f) << "the attack starts low";
        StepFor(0.2f * c.stretch);
        EXPECT_FLOAT_EQ(shake->CurrentShakeAmount(), 0.5f);
        const float sustained = PeakOver(0.36f * c.stretch);
        EXPECT_FLOAT_EQ(shake->CurrentShakeAmount(), 0.5f);
        EXPECT_GT(sustained, 0.05f);
        // Three axes can each be off by up to the amount, so the farthest offset is the corner of
        // a cube, 0.5 * √3 or about 0.87.
        EXPECT_LE(sustained, 0.5f * std::sqrt(3.f) + 1e-4f);
        StepFor(0.24f * c.stretch);
        EXPECT_LT(shake->CurrentShakeAmount(), 0.5f * 0.6f) << "decaying";
        StepFor(0.3f * c.stretch);
        EXPECT_FALSE(shake->IsShaking());
        EXPECT_EQ(shake->transform().localPosition(), rest);
        EXPECT_FLOAT_EQ(shake->CurrentShakeAmount(), 0);
    }
}

TEST_F(ObjectShakeTest, ARunningShakeIsReplacedOnlyWhenOverriddenAndKeepsItsRestPosition) {
    shake->DoFastShake(0.4f, 10, false, false);
    StepFor(0.3f);
    ASSERT_GT(Offset(), 0);
    // Had this shake of strength 2 taken over, offsets of up to about 3.46 would be possible. The
    // limit of about 0.69 checked below belongs to the first shake.
    shake->DoFastShake(2, 10, false, false);
    StepFor(0.1f);
    EXPECT_LE(Offset(), 0.4f * std::sqrt(3.f)) << "not overriding: the first shake goes on";
    // The overriding shake starts while the object is displaced. If it took the current position
    // as rest, the object would end up slightly off after each replaced shake.
    shake->DoShake(0.1f, 10, 0, 0.2f, 0, false, true);
    EXPECT_EQ(shake->RestPosition(), rest) << "the shaken position is not taken as rest";
    StepFor(0.3f);
    EXPECT_EQ(shake->transform().localPosition(), rest);

    shake->DoContiniousShake(0.3f, 5, 0.1f, 0.2f, false);
    StepFor(2);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_TRUE(shake->IsContiniusShakeOn());
    // Stopping does not cut the shake off: the 0.2 s release still plays, and 0.26 s covers it.
    shake->StopContiniousShake(false);
    StepFor(0.26f);
    EXPECT_FALSE(shake->IsShaking()) << "the release follows";
    EXPECT_EQ(shake->transform().localPosition(), rest);

    shake->DoFastShake(0.4f, 10, true, false);
    StepFor(0.1f);
    // Ignoring puts the object back at rest within the call, with no frame stepped. The follower
    // relies on the same switch while a point of view changes.
    shake->SetIgnoreShake(true);
    EXPECT_EQ(shake->transform().localPosition(), rest);
    shake->DoFastShake(0.4f, 10, true, false);
    EXPECT_FALSE(shake->IsShaking()) << "no shake starts while ignored";
}

}  // namespace
