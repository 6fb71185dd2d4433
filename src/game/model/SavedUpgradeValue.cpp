/*
 * Joins the save record with the tuning asset: the record gives the upgrade's level, and the
 * asset's tables turn it into a value.
 */
#include "game/model/SavedUpgradeValue.h"

#include "game/model/MirkUpgradeSettings.h"
#include "game/save/SaveSystem.h"

namespace Game {

std::optional<float> SavedUpgradeValue(const GlobalSettings& settings, MirkUpgradeTypes type) {
    if (!settings.MirkUpgradeSettings) return std::nullopt;
    const int* level = Core::SaveSystem::Instance()->Data().UpgradeLevels.Find(type);
    return settings.MirkUpgradeSettings->GetValueAtLevel(type, level ? *level : 0);
}

}  // namespace Game
