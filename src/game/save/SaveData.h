#pragma once
#include <optional>
#include <string>

#include "game/save/SaveDictionary.h"
#include "game/save/SaveEnums.h"

namespace Game {

// The player's persisted record. Field order is the order of both file forms.
struct SaveData {
    int LevelNumber = 0;
    int Cash = 0;
    SaveDictionary<MirkUpgradeTypes, int> UpgradeLevels{
        {MirkUpgradeTypes::Armor, 0}, {MirkUpgradeTypes::Speed, 0}, {MirkUpgradeTypes::Intimidation, 0}};
    std::string GameVersion;
    // Absent until the currency wallet creates it.
    std::optional<SaveDictionary<Core::Currencies, float>> Currencies;
    bool HapticEnabled = false;
    bool SoundsEnabled = true;
    float SoundLevelNormalized = 1.0f;
    float MusicLevelNormalized = 1.0f;
    JoystickUI::JoystickBehaviours JoystickBehaviour = JoystickUI::JoystickBehaviours::None;

    bool operator==(const SaveData&) const = default;
};

}  // namespace Game
