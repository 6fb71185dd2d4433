#pragma once
#include "engine/core/Math.h"

namespace Game::JoystickUI {

// Where the desktop steers: the arrow keys or WASD as a unit direction, plus a gamepad's left stick;
// x right, y up, at most 1 long. Zero while nothing is pressed.
Engine::Vector2 ReadDesktopSteer();

}  // namespace Game::JoystickUI
