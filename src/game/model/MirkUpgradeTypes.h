#pragma once
#include "engine/core/Reflect.h"

// The three upgrades the player buys between levels. The values are stored in save files.
enum class MirkUpgradeTypes : int { Speed = 0, Armor = 1, Intimidation = 2 };

VELMORA_ENUM(MirkUpgradeTypes, {"Speed", 0}, {"Armor", 1}, {"Intimidation", 2})
