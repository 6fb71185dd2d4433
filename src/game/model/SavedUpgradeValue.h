#pragma once
#include <optional>

#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeTypes.h"

namespace Game {

// The upgrade's value at the level the save record holds (level 0 when the record has no entry),
// read at the moment of use so a purchase counts at once; empty when the settings have no upgrade tables.
std::optional<float> SavedUpgradeValue(const GlobalSettings& settings, MirkUpgradeTypes type);

}  // namespace Game
