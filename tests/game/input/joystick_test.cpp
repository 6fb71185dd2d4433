/*
 * Tests the on-screen joystick from queued finger changes to its strength, direction, drawn circle
 * and raised events. Make writes the saved behaviour, builds the shipped canvas and remembers its
 * joystick; a test then queues a touch, runs a frame and compares numbers or the recorded list.
 * Strength is the finger's distance from the circle's centre divided by the radius, cut at 1. The
 * radius is 150 px on the fixture's screen, which is where offsets such as 75 and 300 come from.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"

using Engine::Vector2;
using Engine::Vector3;
using Game::JoystickUI::Joystick;
using Game::JoystickUI::JoystickBehaviours;
using Game::JoystickUI::JoystickSettingsSO;
using Velmora::PlayerInput;

namespace {

// Where most touches begin, in screen pixels with y pointing up; it lies on the joystick's touch
// zone.
constexpr Vector2 kCenter{540, 600};

class JoystickTest : public Test::InputFixture {
protected:
    // Replaces the joystick canvas of an earlier case, if any.
    Joystick* Make(JoystickBehaviours saved = JoystickBehaviours::None) {
        // A frame passes between destroying the old canvas and building the new one, because Rect
        // finds elements by a path that both share.
        if (joystick) {
            Engine::Destroy(&joystick->transform().root()->gameObject());
            Frame();
        } else {
            // Runs for the first joystick of a test alone. The listeners belong to the listener
            // object and not to the canvas, so they stay when the canvas is replaced.
            RecordToggles();
        }
        // Must come before the canvas is built, since the joystick takes its behaviour from the
        // record as it is created.
        Record().JoystickBehaviour = saved;
        joystick = MakeJoystickCanvas();
        return joystick;
    }
    // The canvas must exist and hold an element of this name, as the result is used without a
    // check.
    Engine::RectTransform& Rect(const std::string& name) {
        Engine::GameObject* go = Engine::SceneManager::GetActiveScene().FindByPath("JoystickCanvas/Joystick/" + name);
        return *go->GetComponent<Engine::RectTransform>();
    }
    // Screen pixels of an element's centre.
    Vector2 OnScreen(const std::string& name) { return Rect(name).screenRect().center(); }
    // The loaded settings are the ones the joystick uses, so a change made before Make takes
    // effect in it.
    JoystickSettingsSO& Settings() {
        return *Engine::AssetDatabase::Load<JoystickSettingsSO>("settings/JoystickSettings");
    }
    // Press and release get a frame each, so that both phases are seen.
    void Tap(Vector2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }

    Joystick* joystick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(JoystickTest, FingerGivesDirectionAndStrengthAndTheBehaviourDecidesWhereTheCircleGoes) {
    struct Case {
        JoystickBehaviours behaviour;
        const char* what;
        Vector2 finger;  // from where the touch began
        float strength;
        Vector3 direction;
        Vector2 circle, knob;  // from where the touch began
    };
    // A finger at (-60, -80) is 100 px away, which gives 100/150 and the direction (-0.6, -0.8).
    // At 300 px both kinds are at full strength, but the fixed circle stays and holds its knob at
    // 150, while the dynamic one moves 300 - 150 = 150 px after the finger and keeps the knob
    // under it.
    const Case cases[] = {
        {JoystickBehaviours::Fixed, "half the radius", {75, 0}, 0.5f, {1, 0, 0}, {0, 0}, {75, 0}},
        {JoystickBehaviours::Fixed, "twice the radius: the knob on the rim", {0, 300}, 1, {0, 0, 1}, {0, 0}, {0, 150}},
        {JoystickBehaviours::Fixed, "down and left", {-60, -80}, 100.f / 150, {-0.6f, 0, -0.8f}, {0, 0}, {-60, -80}},
        {JoystickBehaviours::Dynamic, "half the radius", {75, 0}, 0.5f, {1, 0, 0}, {0, 0}, {75, 0}},
        {JoystickBehaviours::Dynamic,
         "twice the radius: the circle follows",
         {0, 300},
         1,
         {0, 0, 1},
         {0, 150},
         {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Game::EnumName(c.behaviour)) + ": " + c.what);
        Make(c.behaviour);
        Down(kCenter);
        Frame();
        Move(kCenter + c.finger);
        Frame();
        EXPECT_NEAR(joystick->MoveCoef(), c.strength, 1e-5);
        EXPECT_NEAR(glm::length(joystick->MoveDirection() - c.direction), 0, 1e-5);
        ExpectNear(OnScreen("StickBackground"), kCenter + c.circle, "circle");
        ExpectNear(OnScreen("Stick"), kCenter + c.knob, "knob");
        Up(kCenter);
        Frame();
    }
}

TEST_F(JoystickTest, ATouchShowsOnceAndReleaseKeepsTheLastDirection) {
    Make();
    Down(kCenter);
    Frame();
    EXPECT_TRUE(Rect("Stick").gameObject().GetComponent<Engine::Image>()->enabled());
    Move(kCenter + Vector2{0, -75});
    Frame();
    Move(kCenter);  // back onto the centre: no strength, the direction stays
    Frame();
    EXPECT_EQ(joystick->MoveCoef(), 0);
    EXPECT_EQ(joystick->MoveDirection(), Vector3(0, 0, -1));
    // A full radius to the left just before the release, so the direction kept afterwards is this
    // one and not the earlier one.
    Move(kCenter + Vector2{-150, 0});
    Frame();
    Up(kCenter + Vector2{-150, 0});
    Frame();
    EXPECT_EQ(joystick->Movement(), Vector3(0, 0, 0));
    EXPECT_EQ(joystick->MoveDirection(), Vector3(-1, 0, 0));
    EXPECT_FALSE(Rect("Stick").gameObject().GetComponent<Engine::Image>()->enabled());
    EXPECT_FALSE(Rect("StickBackground").gameObject().GetComponent<Engine::Image>()->enabled());
    // The moves and the return to the centre add no toggles.
    const std::vector<std::string> expected{"Toggle(true)", "FirstInput", "Toggle(false)"};
    EXPECT_EQ(raised, expected);
}

TEST_F(JoystickTest, OnlyTheFirstFingerGoingDownOnTheZoneStartsIt) {
    // Set before the canvas is built.
    Engine::Screen::SetSafeAreaInsets(0, 0, 0, 300);  // the zone starts 300 px above the bottom
    Make();
    Down({540, 100});  // below the zone
    Frame();
    // The zone is entered by sliding, which does not count: the touch has to begin there.
    Move({540, 800});  // over it
    Frame();
    EXPECT_FALSE(joystick->IsVisible());
    EXPECT_EQ(joystick->MoveCoef(), 0);
    // The first finger is still down, so this one does not start the joystick although it begins
    // on the zone.
    Down({540, 900}, 1);  // a second finger on the zone
    Frame();
    Move({540, 1000}, 1);
    Frame();
    EXPECT_FALSE(joystick->IsVisible());
    EXPECT_TRUE(raised.empty());
}

TEST_F(JoystickTest, LosingFocusReleasesAndLaterMovesWaitForANewPointerDown) {
    Make();
    Down(kCenter);
    Frame();
    Move(kCenter + Vector2{150, 0});
    Frame();
    // The release happens within this call, without waiting for a frame.
    Engine::Runtime::SendApplicationFocus(false);
    EXPECT_FALSE(joystick->IsVisible());
    // The finger never went up, yet its moves are ignored until there has been an up and a new
    // down.
    Move(kCenter + Vector2{0, 150});
    Frame();
    EXPECT_EQ(joystick->MoveCoef(), 0);
    Up(kCenter);
    Frame();
    Down(kCenter);
    Frame();
    Move(kCenter + Vector2{0, 150});
    Frame();
    EXPECT_EQ(joystick->MoveCoef(), 1);
}

TEST_F(JoystickTest, WithoutRenderingOnUITheImagesStayAndNothingIsToggledButInputFlows) {
    Settings().RenderJoystickOnUI = false;
    Make();
    int inputs = 0;
    // The tap and the press at the centre must raise nothing: a zero vector would fail the
    // comparison inside.
    PlayerInput::OnPlayerInput.Add(listener(), this, [&](Vector2 m) {
        ++inputs;
        EXPECT_EQ(m, Vector2(0, 1));
    });
    Tap(kCenter);
    Down(kCenter);
    Frame();
    Move(kCenter + Vector2{0, 300});
    // Three frames with one move: the vector is raised in each frame the finger is held, not just
    // when it moves.
    Frame(3);
    EXPECT_EQ(inputs, 3);
    EXPECT_FALSE(joystick->IsVisible()) << "the knob's image was off when the joystick was created";
    EXPECT_FALSE(Rect("Stick").gameObject().activeSelf());
    EXPECT_TRUE(raised.empty()) << "no toggle, and a hidden joystick never gives the first input";
}

TEST_F(JoystickTest, BehaviourComesFromTheSaveRecordOrTheDefault) {
    struct Case {
        const char* what;
        int saved;
        bool follows;
        JoystickBehaviours stored;
    };
    // The saved numbers are cast to the enum as they are, so 7 stands for a value no behaviour
    // has. It stays in the record unchanged, while 99 is replaced by Fixed.
    const Case cases[] = {
        {"an empty record takes the default and stores it", 99, true, JoystickBehaviours::Fixed},
        {"a stored choice is kept", 1, true, JoystickBehaviours::Dynamic},
        {"an unknown value leaves the joystick without a behaviour", 7, false, static_cast<JoystickBehaviours>(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the message an earlier case may have logged, as the check below also requires it
        // to be missing.
        logLines.clear();
        Make(static_cast<JoystickBehaviours>(c.saved));
        EXPECT_EQ(Record().JoystickBehaviour, c.stored);
        EXPECT_EQ(LogContains("Switch behaviour: target behaviour wasn't found!"), !c.follows);
        Down(kCenter);
        Frame();
        Move(kCenter + Vector2{0, 75});
        Frame();
        EXPECT_EQ(joystick->IsVisible(), c.follows);
        // Without a behaviour the same 75 px touch gives no strength at all.
        EXPECT_FLOAT_EQ(joystick->MoveCoef(), c.follows ? 0.5f : 0);
        Up(kCenter);
        Frame();
    }
}

TEST_F(JoystickTest, SwitchingMidTouchGoesOnFromTheSameCentreAndIsSaved) {
    Make(JoystickBehaviours::Fixed);
    Down(kCenter);
    Frame();
    Move(kCenter + Vector2{0, 300});
    Frame();
    ExpectNear(OnScreen("StickBackground"), kCenter, "fixed circle");
    // Takes effect within the call: the finger rests 300 px up, so the circle jumps to 150 px
    // without a new move or a frame.
    Joystick::SwitchBehaviour(JoystickBehaviours::Dynamic);
    EXPECT_EQ(joystick->BehaviourType(), JoystickBehaviours::Dynamic);
    EXPECT_EQ(Record().JoystickBehaviour, JoystickBehaviours::Dynamic);
    EXPECT_EQ(joystick->MoveCoef(), 1);
    ExpectNear(OnScreen("StickBackground"), kCenter + Vector2{0, 150}, "dragged circle");
    // None is no behaviour to switch to; the call logs a message and the previous one stays.
    Joystick::SwitchBehaviour(JoystickBehaviours::None);
    EXPECT_TRUE(LogContains("Switch behaviour: target behaviour wasn't found!"));
    EXPECT_EQ(joystick->BehaviourType(), JoystickBehaviours::Dynamic);
}

TEST_F(JoystickTest, SwitchedOffAndOnDuringATouchOnTheZoneItPicksTheFingerUpAgain) {
    Make();
    Down(kCenter);
    Frame();
    joystick->SetIsEnabled(false);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    Move(kCenter + Vector2{0, 75});
    Frame();
    joystick->SetIsEnabled(true);
    // The circle was centred anew at 75 px when switched on, so this point is 75 px away and gives
    // 0.5. With the old centre it would be 150 px and give 1.
    Move(kCenter + Vector2{0, 150});
    Frame();
    EXPECT_FLOAT_EQ(joystick->MoveCoef(), 0.5f) << "the circle is where the finger was when switched on";
    // Picking the finger up again shows the joystick but gives no second first input.
    const std::vector<std::string> expected{"Toggle(true)", "FirstInput", "Toggle(false)", "Toggle(true)"};
    EXPECT_EQ(raised, expected);
}

// A finger or a key still down from the last level when this level's joystick wakes steers nothing
// and starts no play: that waits for a new press.
TEST_F(JoystickTest, WhatWasHeldWhenTheJoystickWokeWaitsForANewPress) {
    // The key pass runs second, so Make also has an old joystick to replace there.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "a key" : "a finger");
        const auto press = [&] { key ? Engine::Input::QueueKey(Engine::Key::W, true) : Down(kCenter); };
        const auto release = [&] { key ? Engine::Input::QueueKey(Engine::Key::W, false) : Up(kCenter); };
        press();
        Frame();
        Make();
        // In the second pass the old joystick reacted to the press before it was destroyed; those
        // raises are not part of this check.
        raised.clear();
        Move(kCenter + Vector2{0, 150});
        Frame(3);
        EXPECT_FALSE(joystick->IsInProgress());
        EXPECT_EQ(raised, std::vector<std::string>{});
        release();
        Frame();
        press();
        Frame(2);
        EXPECT_TRUE(joystick->IsInProgress()) << "a new press steers";
        // The first input comes again in the second pass: a new joystick waits for its own.
        EXPECT_EQ(raised, (std::vector<std::string>{"Toggle(true)", "FirstInput"}));
        release();
        Frame();
    }
}

TEST_F(JoystickTest, SizesFollowTheScreenAndTheDrawnCircleIsTheOneMeasured) {
    Make();
    EXPECT_FLOAT_EQ(joystick->JoystickScaledBackgroundRadius(), 150);
    Engine::Screen::SetSize(2160, 3840);
    Frame();
    EXPECT_FLOAT_EQ(joystick->JoystickScaledBackgroundRadius(), 300);

    // A canvas matched to the width on a taller screen: its units are not the joystick's.
    joystick->gameObject().GetComponentInParent<Engine::CanvasScaler>()->matchWidthOrHeight = 0;
    // The joystick's size follows the height here: 150 * 2400 / 1920 = 187.5, although the width
    // is back at 1080.
    Engine::Screen::SetSize(1080, 2400);
    Frame();
    const float radius = joystick->JoystickScaledBackgroundRadius();
    EXPECT_FLOAT_EQ(radius, 187.5f);
    Down(kCenter);
    Frame();
    Move(kCenter + Vector2{100, 0});
    Frame();
    // The drawn circle must be 375 px wide; drawn in the canvas's own units it would not match the
    // radius that strength is measured with.
    EXPECT_NEAR(Rect("StickBackground").screenRect().width, 2 * radius, 1e-3);
    ExpectNear(OnScreen("StickBackground"), kCenter, "circle under the touch");
    ExpectNear(OnScreen("Stick"), kCenter + Vector2{100, 0}, "knob under the finger");
}

}  // namespace
