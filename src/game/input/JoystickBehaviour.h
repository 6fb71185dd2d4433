#pragma once
#include "engine/core/Math.h"

namespace Game::JoystickUI {

class Joystick;

// What a joystick touch does with the finger: a direction on the ground plane and a strength 0..1.
// Positions are screen pixels. The kinds differ only in what happens when the finger leaves the circle.
class JoystickBehaviour {
public:
    static constexpr float EPSILON = 0.00001f;

    float MoveCoef = 0;
    Engine::Vector3 MoveDirection{0, 0, 1};

    virtual ~JoystickBehaviour() = default;
    Engine::Vector3 Movement() const { return MoveDirection * MoveCoef; }

    void OnTouchBegan(Engine::Vector2 atPosition);
    void OnTouchMove(Engine::Vector2 currentPosition);
    void OnTouchRelease();
    void RetrieveData(Engine::Vector2& center, Engine::Vector2& touch) const {
        center = _circleCenter;
        touch = _touchPos;
    }

protected:
    // Takes over the circle centre and finger of the joystick's current behaviour, if it has one.
    explicit JoystickBehaviour(Joystick& joystick);
    // The finger is `distance` away along `direction`, beyond the circle's `radius`.
    virtual void OnFingerOutside(Engine::Vector2 direction, float distance, float radius) = 0;

    Joystick& _joystick;
    Engine::Vector2 _circleCenter{0, 0};
    Engine::Vector2 _touchPos{0, 0};
};

// The circle stays where the touch began; the knob is pinned to its rim.
class FixedJoysticBehaviour final : public JoystickBehaviour {
public:
    explicit FixedJoysticBehaviour(Joystick& joystick) : JoystickBehaviour(joystick) {}

protected:
    void OnFingerOutside(Engine::Vector2, float, float) override {}
};

// The circle is dragged after the finger, which stays on its rim.
class DynamicJoysticBehaviour final : public JoystickBehaviour {
public:
    explicit DynamicJoysticBehaviour(Joystick& joystick) : JoystickBehaviour(joystick) {}

protected:
    void OnFingerOutside(Engine::Vector2 direction, float distance, float radius) override {
        _circleCenter += direction * (distance - radius);
    }
};

}  // namespace Game::JoystickUI
