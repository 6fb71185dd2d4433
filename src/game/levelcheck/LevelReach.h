#pragma once
#include "engine/core/Math.h"

class DoorOpener;
class PickUpCoin;

namespace Game::LevelCheck {

// Where the creature stands to walk out through the door: in front of it, inside the level (the
// door's forward points out, where its trigger lies).
Engine::Vector3 DoorApproach(const DoorOpener& door);
// Where it walks to leave: the middle of the door's trigger.
Engine::Vector3 DoorExit(const DoorOpener& door);
// How far from a coin's centre the creature may stand and still touch it (its trigger plus the
// creature's own radius).
float CoinReach(const PickUpCoin& coin);
// How far from a guard's centre its body, thrown by a dash or a blast, still sets off a barrel.
constexpr float kBodyThrowReach = 3.5f;

}  // namespace Game::LevelCheck
