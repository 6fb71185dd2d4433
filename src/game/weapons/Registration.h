#pragma once

namespace Game {

// The guards' guns and their pooled projectiles.
void RegisterWeaponTypes();

}  // namespace Game
