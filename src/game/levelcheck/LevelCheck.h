#pragma once
#include <string>
#include <vector>

#include "game/levelcheck/LevelChains.h"

namespace Game::LevelCheck {

// One thing wrong with a level, named by the object's path ("Guards/MeleeGate").
struct Problem {
    std::string path;
    std::string what;
};

// Checks the active scene as loaded (its navmesh baked): the creature's start, every guard, patrol
// point, coin and the exit door lie on the navmesh and can be reached from the start; patrollers have
// route points; there is a guard; no barrel stands inside a wall; no single guard's death sets off a
// chain that takes down more than half of the guards. `largest` receives that level's largest chain.
std::vector<Problem> CheckActiveLevel(Chain* largest = nullptr);

}  // namespace Game::LevelCheck
