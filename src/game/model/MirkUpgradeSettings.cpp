/*
 * Looks up an upgrade's value or price by type and level. Both getters go through Row, which finds
 * the type's table and checks the level against its size, and both turn a missing row into 0.
 */
#include "game/model/MirkUpgradeSettings.h"

#include <fmt/format.h>

const UpgradeSettings* MirkUpgradeSettings::GetUpgradeSettings(MirkUpgradeTypes upgradeType) const {
    for (const auto& table : UpgradeSettings)
        if (table.UpgradeType == upgradeType) return &table;
    return nullptr;
}

const UpgradeLevelData* MirkUpgradeSettings::Row(MirkUpgradeTypes upgradeType, int level) const {
    const auto* table = GetUpgradeSettings(upgradeType);
    // With three rows, levels 0 to 2 are found while -1 and 3 give null. The cast below therefore
    // never sees a negative level.
    if (!table || level < 0 || level >= static_cast<int>(table->UpgradeLevels.size())) return nullptr;
    return &table->UpgradeLevels[static_cast<size_t>(level)];
}

float MirkUpgradeSettings::GetValueAtLevel(MirkUpgradeTypes upgradeType, int level) const {
    const auto* row = Row(upgradeType, level);
    return row ? row->Value : 0.f;
}

int MirkUpgradeSettings::GetPriceAtLevel(MirkUpgradeTypes upgradeType, int level) const {
    const auto* row = Row(upgradeType, level);
    // A level past the last row also costs 0, so the price alone does not show that a level
    // exists.
    return row ? row->Cost : 0;
}

// A missing or empty table would read as 0 for speed, health or blink length: an unplayable game.
std::string MirkUpgradeSettings::Validate() const {
    const Engine::EnumInfo& types = Engine::EnumInfoOf<MirkUpgradeTypes>();
    for (size_t i = 0; i < types.count; ++i) {
        const Engine::EnumEntry& type = types.entries[i];
        const auto* table = GetUpgradeSettings(static_cast<MirkUpgradeTypes>(type.value));
        if (!table) return fmt::format("UpgradeSettings: no table for the upgrade {}", type.name);
        if (table->UpgradeLevels.empty()) return fmt::format("UpgradeSettings: the {} table has no rows", type.name);
    }
    return {};
}
