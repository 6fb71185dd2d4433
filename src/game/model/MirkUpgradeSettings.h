#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "game/model/MirkUpgradeTypes.h"

struct UpgradeLevelData {
    int Cost = 0;  // price of reaching this level from the one below; never charged for row 0
    float Value = 0;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Cost", Cost);
        Engine::Field(v, "Value", Value);
    }
};

// One upgrade's table: row i describes upgrade level i.
struct UpgradeSettings {
    MirkUpgradeTypes UpgradeType = MirkUpgradeTypes::Speed;
    std::vector<UpgradeLevelData> UpgradeLevels;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "UpgradeType", UpgradeType);
        Engine::Field(v, "UpgradeLevels", UpgradeLevels);
    }
};

// Values and prices of the upgrades by level. Missing tables and levels outside a table read as 0.
class MirkUpgradeSettings final : public Engine::Asset {
    VELMORA_ASSET(MirkUpgradeSettings)
public:
    std::vector<::UpgradeSettings> UpgradeSettings;

    // The first table of this type in array order; null when there is none.
    const ::UpgradeSettings* GetUpgradeSettings(MirkUpgradeTypes upgradeType) const;
    float GetValueAtLevel(MirkUpgradeTypes upgradeType, int level) const;
    int GetPriceAtLevel(MirkUpgradeTypes upgradeType, int level) const;

    void Reflect(Engine::FieldVisitor& v) override { Engine::Field(v, "UpgradeSettings", UpgradeSettings); }
    std::string Validate() const override;

private:
    const UpgradeLevelData* Row(MirkUpgradeTypes upgradeType, int level) const;
};
