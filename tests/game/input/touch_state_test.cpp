/*
 * Tests PlayerInput, which turns the platform's touches into static state and events, and how it
 * shares touches with buttons and the joystick. A test queues finger changes, runs frames, and
 * compares the names written by the listeners, with static positions and deltas read directly.
 * Finger 0 drives the main touch, further fingers have indexed events, and a touch that begins on
 * a button is left to the UI. The last test follows a touch one step further, from the shown
 * joystick to the first input and the start of play.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "game/flow/GameManager.h"

using Engine::Vector2;
using Engine::Vector3;
using Velmora::PlayerInput;

namespace {

class TouchStateTest : public Test::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto name = [this](const char* n) { return [this, n] { raised.push_back(n); }; };
        // Adds the touch's index to the name, so that a raise for finger 2 reads "MultiEnded(2)".
        auto indexed = [this](const char* n) {
            return [this, n](int i) { raised.push_back(std::string(n) + "(" + std::to_string(i) + ")"); };
        };
        PlayerInput::OnFirstTouch.Add(listener(), this, name("FirstTouch"));
        PlayerInput::OnTouchBegan.Add(listener(), this, name("Began"));
        PlayerInput::OnTouchMoved.Add(listener(), this, name("Moved"));
        PlayerInput::OnTouchEnded.Add(listener(), this, name("Ended"));
        PlayerInput::OnTouch.Add(listener(), this, name("Touch"));
        PlayerInput::On2AndMoreTouchBegan.Add(listener(), this, indexed("MultiBegan"));
        PlayerInput::On2AndMoreTouchEnded.Add(listener(), this, indexed("MultiEnded"));
        PlayerInput::On2AndMoreTouchMoved.Add(listener(), this, indexed("MultiMoved"));
    }
    // For tests without the joystick canvas, which brings its own touch input.
    void MakeInput() { Engine::GameObject::Create("Input")->AddComponent<PlayerInput>(); }
    // A frame's raises, cleared for the next one.
    std::vector<std::string> FrameRaises() {
        Frame();
        auto out = raised;
        raised.clear();
        return out;
    }
    using Raises = std::vector<std::string>;
};

TEST_F(TouchStateTest, FirstTouchPhasesUpdatePositionsDeltasAndEvents) {
    MakeInput();
    Down({100, 100});
    EXPECT_EQ(FrameRaises(), (Raises{"FirstTouch", "Began", "Touch"}));
    EXPECT_TRUE(PlayerInput::IsOnTouch);
    EXPECT_EQ(PlayerInput::CenterTouchPos, Vector3(100, 100, 0));

    Move({130, 140});
    EXPECT_EQ(FrameRaises(), (Raises{"Moved", "Touch"}));
    // TouchMoveDelta counts from the previous frame and MoveDelta from where the touch began. They
    // agree after the first move and part at the second, with (10, 0) against (40, 40).
    EXPECT_EQ(PlayerInput::TouchMoveDelta, Vector3(30, 40, 0));
    EXPECT_EQ(PlayerInput::MoveDelta, Vector3(30, 40, 0));

    Move({140, 140});
    EXPECT_EQ(FrameRaises(), (Raises{"Moved", "Touch"}));
    EXPECT_EQ(PlayerInput::TouchMoveDelta, Vector3(10, 0, 0));
    EXPECT_EQ(PlayerInput::MoveDelta, Vector3(40, 40, 0));

    // Nothing is queued, yet the finger is still down: Touch is raised in every such frame, and
    // the frame delta falls back to zero.
    EXPECT_EQ(FrameRaises(), (Raises{"Touch"})) << "a stationary frame";
    EXPECT_EQ(PlayerInput::TouchMoveDelta, Vector3(0, 0, 0));

    Up({150, 140});
    EXPECT_EQ(FrameRaises(), (Raises{"Ended", "Touch"}));
    EXPECT_FALSE(PlayerInput::IsOnTouch);
    // The position of the release is still taken, while both deltas are cleared.
    EXPECT_EQ(PlayerInput::LastTouchPos, Vector3(150, 140, 0));
    EXPECT_EQ(PlayerInput::MoveDelta, Vector3(0, 0, 0));
    EXPECT_EQ(PlayerInput::TouchMoveDelta, Vector3(0, 0, 0));

    Down({10, 10});
    EXPECT_EQ(FrameRaises(), (Raises{"Began", "Touch"})) << "the first touch is raised once";
    Up({10, 10});
    Frame();
    // Arms the first touch again; without this call a new press gives just Began and Touch.
    PlayerInput::ResetFirstTouch();
    raised.clear();
    Down({10, 10});
    EXPECT_EQ(FrameRaises(), (Raises{"FirstTouch", "Began", "Touch"}));
}

TEST_F(TouchStateTest, CanceledTouchIsStationaryAndAVanishedTouchStaysDownUntilTheNextBegan) {
    MakeInput();
    Down({100, 100});
    Frame();
    raised.clear();
    // The cancel still moves the touch by 20 px before it vanishes, and it does not end the touch.
    Cancel({120, 100});
    EXPECT_EQ(FrameRaises(), (Raises{"Touch"})) << "no Ended for a canceled touch";
    EXPECT_EQ(PlayerInput::LastTouchPos, Vector3(120, 100, 0));
    EXPECT_EQ(PlayerInput::TouchMoveDelta, Vector3(20, 0, 0));

    EXPECT_EQ(FrameRaises(), Raises{}) << "a frame without touches changes nothing";
    // With no ended phase nothing clears the state, so the touch counts as down until a new one
    // begins.
    EXPECT_TRUE(PlayerInput::IsOnTouch);
    EXPECT_EQ(PlayerInput::MoveDelta, Vector3(20, 0, 0));

    // A new touch sets the centre afresh, which wipes the leftover delta of 20.
    Down({300, 300});
    Frame();
    EXPECT_EQ(PlayerInput::CenterTouchPos, Vector3(300, 300, 0));
    EXPECT_EQ(PlayerInput::MoveDelta, Vector3(0, 0, 0));
}

TEST_F(TouchStateTest, FurtherTouchesOpenAndCloseTheMultiTouch) {
    struct Case {
        const char* what;
        int fingers;              // all go down together, then are followed a frame
        std::vector<int> cancel;  // fingers that vanish without an ended phase
        std::vector<int> lift;    // fingers that end
        bool activeAfter;
        Raises closing;  // the further-touch raises after the lift or cancel
    };
    // With two touches one lift leaves a single finger, so the multi-touch closes. Three minus one
    // leaves two, so it stays open. Canceled fingers bring no ended phase; their slots 1 and 2 are
    // closed once the touches are gone.
    const Case cases[] = {
        {"two touches, the second ends", 2, {}, {1}, false, {"MultiEnded(1)"}},
        {"three touches, one further touch ends", 3, {}, {2}, true, {"MultiEnded(2)"}},
        {"three to one without ended phases", 3, {1, 2}, {}, false, {"MultiEnded(1)", "MultiEnded(2)"}},
    };
    MakeInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int f = 0; f < c.fingers; ++f) Down({100.f + 100 * f, 500}, f);
        Frame();
        EXPECT_TRUE(PlayerInput::IsMultiTouchActive);
        raised.clear();
        for (int f : c.cancel) Cancel({100.f + 100 * f, 500}, f);
        for (int f : c.lift) Up({100.f + 100 * f, 500}, f);
        // The second frame is for the canceled fingers, which are still listed in the first and
        // missing in the next.
        Frame(2);
        // Keeps the further-touch raises and drops those of finger 0, which is down throughout.
        std::erase_if(raised, [](const std::string& r) { return r.rfind("Multi", 0) != 0; });
        EXPECT_EQ(raised, c.closing);
        EXPECT_EQ(PlayerInput::IsMultiTouchActive, c.activeAfter);
        // Lift everything for the next case.
        for (int f = 0; f < c.fingers; ++f) Up({0, 0}, f);
        Frame(2);
        // These are static and would carry over into the next case, so they are put back by hand.
        PlayerInput::IsMultiTouchActive = false;
        PlayerInput::IsOnMultiTouch = {};
        raised.clear();
    }
}

TEST_F(TouchStateTest, OnlyTheFirstFourTouchesAreRead) {
    MakeInput();
    for (int f = 0; f < 6; ++f) Down({10.f * f, 10}, f);
    Frame();
    // Six fingers go down, but slot 0 is the main touch and slots 1 to 3 are the further ones, so
    // three raises remain.
    std::erase_if(raised, [](const std::string& r) { return r.rfind("MultiBegan", 0) != 0; });
    EXPECT_EQ(raised, (Raises{"MultiBegan(1)", "MultiBegan(2)", "MultiBegan(3)"}));
    // Finger 3 went down at x = 10 * 3.
    EXPECT_EQ(PlayerInput::MultiLastTouchPos[3], Vector3(30, 10, 0));
    // Indices beyond the slots are refused rather than written past them.
    PlayerInput::ResetPositions(Vector3(1, 2, 0), 5);
    EXPECT_FALSE(PlayerInput::IsMultiTouchOnUI(5));
}

// A button drawn over the joystick's full-screen touch zone, at the top right.
void MakeButtonOverTheJoystick() {
    Engine::GameObject* canvas = Engine::GameObject::Create("Buttons");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>()->sortOrder = 20;
    Engine::GameObject* button = Engine::GameObject::Create("Pause", &canvas->transform());
    auto* rect = button->AddComponent<Engine::RectTransform>();
    // Anchored by its corner to the top right, the button covers x from 880 to 1080 and y from
    // 1720 to 1920. A touch at (1000, 1850) hits it and one at (900, 1700) lies just below.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->pivot = {1, 1};
    rect->sizeDelta = {200, 200};
    button->AddComponent<Engine::Image>();
    button->AddComponent<Engine::Button>();
}

class TouchOverUITest : public TouchStateTest {
protected:
    void SetUp() override {
        TouchStateTest::SetUp();
        // The canvas also creates the PlayerInput under test, so MakeInput is not called here.
        joystick = MakeJoystickCanvas();
        MakeButtonOverTheJoystick();
        raised.clear();
    }
    Game::JoystickUI::Joystick* joystick = nullptr;
};

TEST_F(TouchOverUITest, TouchBeganOnAButtonIsLeftToTheUIButOneOnTheJoystickZoneSteers) {
    // This tap uses up the first touch and leaves (500, 500) as the centre, which the check after
    // the button press expects to find unchanged.
    Down({500, 500});
    Frame();
    Up({500, 500});
    Frame();
    raised.clear();

    Down({1000, 1850});  // on the button
    Down({300, 300}, 1);
    EXPECT_EQ(FrameRaises(), Raises{}) << "the began frame and its further touches are skipped";
    EXPECT_FALSE(PlayerInput::IsOnTouch);
    EXPECT_FALSE(PlayerInput::IsMultiTouchActive);
    EXPECT_EQ(PlayerInput::CenterTouchPos, Vector3(500, 500, 0));
    EXPECT_FALSE(joystick->IsVisible());

    Move({900, 1700});
    EXPECT_EQ(FrameRaises(), (Raises{"Moved", "Touch"})) << "the same touch is followed from its next frame";
    EXPECT_EQ(PlayerInput::LastTouchPos, Vector3(900, 1700, 0));
    // Began was skipped, and that is what sets IsOnTouch, so following the touch later does not
    // turn it on.
    EXPECT_FALSE(PlayerInput::IsOnTouch);
    EXPECT_EQ(joystick->MoveCoef(), 0) << "a touch the joystick did not start does not steer";
    Up({900, 1700});
    Up({300, 300}, 1);
    Frame(2);
    raised.clear();

    Down({500, 600});  // on the joystick's zone
    EXPECT_EQ(FrameRaises(), (Raises{"Began", "Touch"}));
    EXPECT_TRUE(PlayerInput::IsOnTouch);
    EXPECT_TRUE(joystick->IsVisible());
    Move({500, 675});
    Frame();
    EXPECT_FLOAT_EQ(joystick->MoveCoef(), 0.5f);
}

// Builds on the plain input fixture, so raised holds the toggles and the start of play without the
// single touch events.
class FirstInputTest : public Test::InputFixture {};

TEST_F(FirstInputTest, FirstInputWaitsForAShownJoystickAndIsReArmedByARestart) {
    MakeJoystickCanvas();
    MakeButtonOverTheJoystick();
    // Has to exist before RecordToggles runs, as the order of listeners decides the order of the
    // recorded names.
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    RecordToggles();
    // The game manager listens first, so play starts before the recorder hears of the first input.
    GameManager::OnGamePlayStarted.Add(listener(), this, [this] { raised.push_back("GamePlayStarted"); });
    raised.clear();

    Down({1000, 1850});  // a button: the joystick stays hidden
    Frame(3);
    Up({1000, 1850});
    Frame();
    EXPECT_EQ(raised, std::vector<std::string>{});

    Down({500, 500});
    Frame(3);
    Up({500, 500});
    Frame();
    Down({500, 500});
    Frame();
    // The second press shows the joystick again but starts nothing: the first input is given once
    // per play.
    const std::vector<std::string> firstPlay{"Toggle(true)", "GamePlayStarted", "FirstInput", "Toggle(false)",
                                             "Toggle(true)"};
    EXPECT_EQ(raised, firstPlay);
    Up({500, 500});
    Frame();

    raised.clear();
    // The same press now gives a first input again, on the same joystick.
    manager->RestartGame();
    Down({500, 500});
    Frame();
    const std::vector<std::string> afterRestart{"Toggle(true)", "GamePlayStarted", "FirstInput"};
    EXPECT_EQ(raised, afterRestart);
    Up({500, 500});
    Frame();

    // Under a pause or a full-screen ad game time stands still: play begins once it runs again.
    raised.clear();
    manager->RestartGame();
    Engine::Time::SetTimeScale(0);
    Down({500, 500});
    // Three frames of holding show the joystick but do not start play, since the time scale is 0.
    Frame(3);
    EXPECT_EQ(raised, std::vector<std::string>{"Toggle(true)"});
    Engine::Time::SetTimeScale(1);
    // The finger is still down from before, so one frame of running time is enough and no new
    // press is needed.
    Frame();
    EXPECT_EQ(raised, (std::vector<std::string>{"Toggle(true)", "GamePlayStarted", "FirstInput"}));
}

}  // namespace
