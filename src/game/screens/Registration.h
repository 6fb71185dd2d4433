#pragma once

namespace Game {
// The level's screens: start, in-play overlay, game over, level transition, and the canvas set-up.
void RegisterScreenTypes();
}  // namespace Game
