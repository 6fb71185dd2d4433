#pragma once
#include <string>

#include "game/model/MirkUpgradeTypes.h"

class MirkUpgradeSettings;

// What the next level of an upgrade does, in the player's terms and language ("+0.3 m/s",
// "+20 health", "Blinks last 6% longer"), from the difference between the table's rows at `level`
// and `level` + 1. Empty when there is no next row.
std::string UpgradeEffectText(const MirkUpgradeSettings& upgrades, MirkUpgradeTypes type, int level);

// "{0}" in a translated text replaced by a value.
std::string WithValue(std::string text, const std::string& value);
