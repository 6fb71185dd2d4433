/*
 * Checks that keys and a gamepad stick steer the joystick as a finger would. Keys and stick values
 * go into the platform input, a frame lets the joystick take them, and the tests read its
 * direction and strength, the vector raised on OnPlayerInput and the recorded toggles. A finger
 * already steering has priority over keys, and keys already steering are not disturbed by a tap.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"

using Engine::Input;
using Engine::Key;
using Engine::Vector2;
using Engine::Vector3;
using Game::JoystickUI::Joystick;

namespace {

class DesktopSteerTest : public Test::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        joystick = MakeJoystickCanvas();
        RecordToggles();
        // Keeps the latest vector raised; releasing the keys does not clear it here.
        Velmora::PlayerInput::OnPlayerInput.Add(listener(), this, [this](Vector2 m) { lastInput = m; });
    }
    void Keys(std::initializer_list<Key> keys, bool down) {
        for (Key k : keys) Input::QueueKey(k, down);
    }
    Joystick* joystick = nullptr;
    Vector2 lastInput{0, 0};
};

TEST_F(DesktopSteerTest, KeysAndTheStickSteerLikeAFingerHeldOnTheJoystick) {
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Vector2 stick;
        float strength;
        Vector3 direction;
    };
    // The input's y becomes the world's z. W and A give (-1, 1), scaled to length 1 as (-d, d). D
    // plus a full stick up gives (1, 1), about 1.41 long, so the strength is cut to 1. Half a
    // stick keeps a full-length direction and puts the half in the strength.
    const Case cases[] = {
        {"right arrow", {Key::Right}, {0, 0}, 1, {1, 0, 0}},
        {"W and A", {Key::W, Key::A}, {0, 0}, 1, {-d, 0, d}},
        {"up and down cancel, left stays", {Key::Up, Key::Down, Key::Left}, {0, 0}, 1, {-1, 0, 0}},
        {"half a stick back", {}, {0, -0.5f}, 0.5f, {0, 0, -1}},
        {"stick and key add up, clamped", {Key::D}, {0, 1}, 1, {d, 0, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Key k : c.keys) Input::QueueKey(k, true);
        Input::SetGamepad(c.stick != Vector2{0, 0}, c.stick);
        Frame(2);
        EXPECT_TRUE(joystick->IsHeldByKeys());
        EXPECT_TRUE(joystick->IsVisible());
        EXPECT_NEAR(joystick->MoveCoef(), c.strength, 1e-5);
        EXPECT_NEAR(glm::length(joystick->MoveDirection() - c.direction), 0, 1e-5);
        EXPECT_NEAR(glm::length(lastInput - Vector2(c.direction.x, c.direction.z) * c.strength), 0, 1e-5)
            << "the input state's vector";
        // Every case lets go of its keys and stick, so the next one starts from a hidden joystick.
        for (Key k : c.keys) Input::QueueKey(k, false);
        Input::SetGamepad(false, {0, 0});
        Frame();
        EXPECT_FALSE(joystick->IsVisible());
        EXPECT_EQ(joystick->MoveCoef(), 0);
    }
}

TEST_F(DesktopSteerTest, HoldingAKeyRaisesWhatATouchWouldAndFingersElsewhereDoNotLetGo) {
    Input::QueueKey(Key::Up, true);
    Frame(2);
    Down({540, 1500});  // a tap on the zone while the keys hold the joystick
    Frame();
    Up({540, 1500});
    Frame();
    EXPECT_TRUE(joystick->IsVisible());
    EXPECT_EQ(joystick->MoveDirection(), Vector3(0, 0, 1));
    Input::QueueKey(Key::Up, false);
    Frame();
    // One toggle pair and one first input: the tap in between added nothing.
    const std::vector<std::string> expected{"Toggle(true)", "FirstInput", "Toggle(false)"};
    EXPECT_EQ(raised, expected);
}

TEST_F(DesktopSteerTest, KeysWaitWhileAFingerSteersAndFocusLossLetsGoOfThem) {
    Down({540, 600});
    Frame();
    Move({540, 675});
    // The finger is 75 px above its start, so it steers up; the left key would show as a direction
    // of -1 in x.
    Input::QueueKey(Key::Left, true);
    Frame(2);
    EXPECT_FALSE(joystick->IsHeldByKeys());
    EXPECT_EQ(joystick->MoveDirection(), Vector3(0, 0, 1));
    Up({540, 675});
    Frame(2);
    EXPECT_TRUE(joystick->IsHeldByKeys()) << "the held key takes over once the finger is gone";

    // No key up is queued for Left. The hold ends within these calls, before a frame runs, and the
    // frame after them does not bring it back.
    Engine::Runtime::SendApplicationFocus(false);
    Input::ReleaseAll();
    EXPECT_FALSE(joystick->IsVisible());
    Frame();
    EXPECT_FALSE(joystick->IsVisible());
}

}  // namespace
