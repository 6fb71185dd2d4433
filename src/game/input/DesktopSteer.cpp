/*
 * Adds the keyboard direction to the gamepad's left stick and limits the sum to unit length.
 */
#include "game/input/DesktopSteer.h"

#include "engine/platform/Input.h"

namespace Game::JoystickUI {

namespace {
float Axis(Engine::Key negative, Engine::Key negativeAlt, Engine::Key positive, Engine::Key positiveAlt) {
    using Engine::Input;
    const bool minus = Input::GetKey(negative) || Input::GetKey(negativeAlt);
    const bool plus = Input::GetKey(positive) || Input::GetKey(positiveAlt);
    // Opposite keys held together cancel out to 0.
    return static_cast<float>(plus) - static_cast<float>(minus);
}
}  // namespace

Engine::Vector2 ReadDesktopSteer() {
    using Engine::Key;
    Engine::Vector2 keys{Axis(Key::Left, Key::A, Key::Right, Key::D), Axis(Key::Down, Key::S, Key::Up, Key::W)};
    // Right and Up give (0.71, 0.71), no faster than one key; normalizing zero would divide by
    // zero.
    if (keys != Engine::Vector2{0, 0}) keys = glm::normalize(keys);
    const Engine::Vector2 steer = keys + Engine::Input::GamepadLeftStick();
    const float length = glm::length(steer);
    // Shorter vectors pass unchanged, which keeps a half-pushed stick at half strength.
    return length > 1 ? steer / length : steer;
}

}  // namespace Game::JoystickUI
