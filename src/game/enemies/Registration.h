#pragma once

namespace Game {

// Registers the guards' components (the vision sector) and the player trigger by name for data files.
void RegisterEnemyTypes();

}  // namespace Game
