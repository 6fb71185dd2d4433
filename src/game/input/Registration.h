#pragma once

namespace Game {

// Registers the touch input, the joystick and its settings asset by name for data files.
void RegisterInputTypes();

}  // namespace Game
