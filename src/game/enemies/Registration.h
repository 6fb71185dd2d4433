#pragma once

namespace Game {

// Registers the guards' components (types, behaviour machine, vision sector) and the player trigger by name.
void RegisterEnemyTypes();

}  // namespace Game
