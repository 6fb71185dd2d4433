#pragma once
#include <cstdint>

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
    // Puts the finger down on a spot of the screen (pixels from the bottom left), as on a button.
    void PressAt(const Engine::Vector2& position);
    bool IsDown() const { return down_; }
    // Down on the joystick for more than a frame without the joystick following it: the touch began
    // over other UI (a loader's fade, a level's transition), which keeps it for as long as it is held.
    bool Unheeded() const;

private:
    void MoveTo(const Engine::Vector2& position);

    bool down_ = false;
    bool onStick_ = false;  // down for the joystick, not on a button
    int64_t downFrame_ = 0;
    Engine::Vector2 at_{0, 0}, centre_{0, 0};
};

}  // namespace Game::Autoplay
