#pragma once
#include "app/AppOptions.h"

namespace App {

// Registers every component and asset type of the engine modules and the game with the type registry.
void RegisterAllTypes();
// Options that reach into the game (e.g. --level) are applied once the types exist.
void ApplyGameOptions(const AppOptions& options);

}  // namespace App
