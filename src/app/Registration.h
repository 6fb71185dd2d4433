#pragma once
#include "app/AppOptions.h"

namespace App {

// Registers every component and asset type of the engine modules and the game with the type registry.
void RegisterAllTypes();
// Before the first scene: the options that reach into the game (the log kept after the app start,
// --level).
void StartGame(const AppOptions& options);
// Once the first scene is loaded, before its first frame: what the app start would have prepared
// that a scene started on its own still needs (the save version check).
void FirstSceneLoaded();

}  // namespace App
