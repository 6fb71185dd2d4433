#pragma once
#include "game/save/SaveEnums.h"

// The three upgrades the player buys between levels; the save record keys its upgrade levels by them.
using Game::MirkUpgradeTypes;
