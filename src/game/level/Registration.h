#pragma once

namespace Game {

// Registers the level objects: barrels, coins, the kill reward, the exit door and the level's end.
void RegisterLevelTypes();

}  // namespace Game
