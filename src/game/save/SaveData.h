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

// Every field of the record, in the order of both file forms, each with its name and its default.
// The binary reader and writer and the JSON form walk this list (`visit(name, field, fallback)`,
// overloaded on the field's type), so a new field is one line here and its default above.
template <class Record, class Visit>
void ReflectSave(Record& data, Visit&& visit) {
    static const SaveData defaults;
    visit("LevelNumber", data.LevelNumber, defaults.LevelNumber);
    visit("Cash", data.Cash, defaults.Cash);
    visit("UpgradeLevels", data.UpgradeLevels, defaults.UpgradeLevels);
    visit("GameVersion", data.GameVersion, defaults.GameVersion);
    visit("Currencies", data.Currencies, defaults.Currencies);
    visit("HapticEnabled", data.HapticEnabled, defaults.HapticEnabled);
    visit("SoundsEnabled", data.SoundsEnabled, defaults.SoundsEnabled);
    visit("SoundLevelNormalized", data.SoundLevelNormalized, defaults.SoundLevelNormalized);
    visit("MusicLevelNormalized", data.MusicLevelNormalized, defaults.MusicLevelNormalized);
    visit("JoystickBehaviour", data.JoystickBehaviour, defaults.JoystickBehaviour);
}

}  // namespace Game
