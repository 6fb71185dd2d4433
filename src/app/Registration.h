#pragma once
#include "app/AppOptions.h"

namespace App {

// Registers every component and asset type of the engine modules and the game with the type registry.
void RegisterAllTypes();
// The game's start-up once the types exist: the save version check, then the options that reach
// into the game (e.g. --level).
void StartGame(const AppOptions& options);

}  // namespace App
