/*
 * Turns steering and button presses into queued Down, Move and Up events for a single pointer.
 * Every method works from the same record of whether the finger is down and where it last was, so
 * events are queued only when that state changes.
 */
#include "game/autoplay/Finger.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/input/Joystick.h"

namespace Game::Autoplay {
namespace {
constexpr int kFingerId = 0;  // the joystick follows the first touch only
constexpr float kDefaultRadius = 100;
constexpr float kCentreHeight = 0.5f;  // of the screen, clear of the upgrade panel's buttons
}  // namespace

// A lifted finger first goes down at the centre; the lean starts with the next call. A near-zero
// direction recentres instead of dividing by zero.
void Finger::Push(const Engine::Vector3& direction) {
    const Engine::Vector2 flat{direction.x, direction.z};
    const float length = glm::length(flat);
    if (!down_ || length < 1e-4f) return Hold();
    const JoystickUI::Joystick* joystick = JoystickUI::Joystick::Instance();
    const float radius = joystick && joystick->JoystickScaledBackgroundRadius() > 0
                             ? joystick->JoystickScaledBackgroundRadius()
                             : kDefaultRadius;
    // With radius 100, direction (3, 0, 4) has length 5 and leans by (60, 80) pixels.
    MoveTo(centre_ + flat / length * radius);
}

void Finger::Hold() {
    if (down_) return MoveTo(centre_);
    centre_ = {Engine::Screen::width() * 0.5f, Engine::Screen::height() * kCentreHeight};
    at_ = centre_;
    Engine::Input::QueuePointer(kFingerId, Engine::PointerChange::Down, at_);
    down_ = true;
    onStick_ = true;
    downFrame_ = Engine::Time::frameCount();
}

// For a touch queued in frame 10, frames 10 and 11 give false; the joystick is first asked in
// frame 12.
bool Finger::Unheeded() const {
    // The touch lands at the start of the next frame and the joystick takes it in that frame.
    if (!down_ || !onStick_ || Engine::Time::frameCount() <= downFrame_ + 1) return false;
    const JoystickUI::Joystick* joystick = JoystickUI::Joystick::Instance();
    return joystick && joystick->IsEnabled() && !joystick->IsInProgress();
}

void Finger::PressAt(const Engine::Vector2& position) {
    // Ends any held touch first, since both share one pointer id.
    Lift();
    at_ = position;
    Engine::Input::QueuePointer(kFingerId, Engine::PointerChange::Down, at_);
    down_ = true;
    onStick_ = false;
}

void Finger::Lift() {
    if (!down_) return;
    Engine::Input::QueuePointer(kFingerId, Engine::PointerChange::Up, at_);
    down_ = false;
}

void Finger::MoveTo(const Engine::Vector2& position) {
    if (position == at_) return;
    at_ = position;
    Engine::Input::QueuePointer(kFingerId, Engine::PointerChange::Move, at_);
}

}  // namespace Game::Autoplay
