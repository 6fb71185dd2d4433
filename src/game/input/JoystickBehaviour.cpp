/*
 * Turns finger positions into a ground direction and a strength, and tells the joystick where to
 * draw circle and knob.
 */
#include "game/input/JoystickBehaviour.h"

#include <algorithm>

#include "game/input/Joystick.h"

namespace Game::JoystickUI {

JoystickBehaviour::JoystickBehaviour(Joystick& joystick) : _joystick(joystick) {
    if (const JoystickBehaviour* current = joystick.Behaviour()) current->RetrieveData(_circleCenter, _touchPos);
}

void JoystickBehaviour::OnTouchBegan(Engine::Vector2 atPosition) {
    _circleCenter = atPosition;
    _joystick.SetIsVisible(true);
    _joystick.UpdatePositions(_circleCenter, _circleCenter);
}

void JoystickBehaviour::OnTouchMove(Engine::Vector2 currentPosition) {
    _touchPos = currentPosition;
    const float distance = glm::length(currentPosition - _circleCenter);
    // Avoids dividing by zero; the last direction stays and only the strength drops to 0.
    if (distance < EPSILON) {
        MoveCoef = 0;
        _joystick.UpdatePositions(_circleCenter, _circleCenter);
        return;
    }
    const Engine::Vector2 direction = (currentPosition - _circleCenter) / distance;
    // Screen up becomes z, forward on the ground.
    MoveDirection = {direction.x, 0, direction.y};
    const float radius = _joystick.JoystickScaledBackgroundRadius();
    MoveCoef = std::clamp(distance / radius, 0.f, 1.f);
    // May move the circle, so the knob is placed afterwards. At distance 200 and radius 150 the
    // dynamic kind shifts the centre by 50, which puts the knob under the finger.
    if (distance > radius) OnFingerOutside(direction, distance, radius);
    _joystick.UpdatePositions(_circleCenter, _circleCenter + direction * MoveCoef * radius);
}

void JoystickBehaviour::OnTouchRelease() {
    MoveCoef = 0;
    _joystick.SetIsVisible(false);
}

}  // namespace Game::JoystickUI
