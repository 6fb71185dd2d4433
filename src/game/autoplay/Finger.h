#pragma once
#include "engine/core/Math.h"

namespace Game::Autoplay {

// One finger on the joystick's touch zone, fed into the platform's touch list as a real finger is:
// it goes down at the middle of the screen and leans towards a direction by the joystick's radius.
class Finger {
public:
    // Holds the joystick pushed towards `direction` (x, z of the world; the screen's x, y).
    void Push(const Engine::Vector3& direction);
    // Holds the finger down without leaning, so the world stays slowed and the attack stays on.
    void Hold();
    void Lift();
    bool IsDown() const { return down_; }

private:
    void MoveTo(const Engine::Vector2& position);

    bool down_ = false;
    Engine::Vector2 at_{0, 0}, centre_{0, 0};
};

}  // namespace Game::Autoplay
