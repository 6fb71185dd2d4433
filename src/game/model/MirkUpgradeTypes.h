#pragma once
#include "engine/core/Reflect.h"
#include "game/save/SaveEnums.h"

// The three upgrades the player buys between levels; the save record keys its upgrade levels by them.
namespace Game {
VELMORA_ENUM(MirkUpgradeTypes, {"Speed", 0}, {"Armor", 1}, {"Intimidation", 2})
}  // namespace Game

using Game::MirkUpgradeTypes;
