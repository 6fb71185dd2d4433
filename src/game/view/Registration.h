#pragma once

namespace Game {

// The guards' looks and guns: views, ragdolls, weapons, projectiles.
void RegisterViewTypes();

}  // namespace Game
