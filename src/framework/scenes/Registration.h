#pragma once

namespace Game {

// Registers the scene system, the scene setupper and the initialization gate by name for data files.
void RegisterSceneTypes();

}  // namespace Game
