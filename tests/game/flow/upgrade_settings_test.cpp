/*
 * Checks the lookups in the upgrade tables and the validation of the settings assets. The tables
 * are built in code from rows that hold a price first and a value second, and a level is the index
 * of its row. Validation answers with an empty string when all is well and otherwise with a
 * message naming what is wrong, so the tests search that text.
 */
#include <gtest/gtest.h>

#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"

namespace {
UpgradeSettings Table(MirkUpgradeTypes type, std::vector<UpgradeLevelData> rows) { return {type, std::move(rows)}; }

std::vector<UpgradeSettings> ThreeSpeedLevels() {
    return {Table(MirkUpgradeTypes::Speed, {{0, 5}, {100, 6.5f}, {250, 8}})};
}
}  // namespace

TEST(UpgradeSettingsTest, LookupsReadTheRowOfTheLevelAndZeroOutsideTheTable) {
    MirkUpgradeSettings settings;
    settings.UpgradeSettings = ThreeSpeedLevels();
    struct Case {
        MirkUpgradeTypes type;
        int level;
        float value;
        int price;
    };
    // Level 3 is one past the last row; it and the far larger 1 << 30 give 0 and are not clamped
    // to the top row. A negative level and a type without a table give 0 as well, so a caller
    // cannot tell a price of 0 from a missing row.
    const Case cases[] = {
        {MirkUpgradeTypes::Speed, 0, 5, 0},       {MirkUpgradeTypes::Speed, 1, 6.5f, 100},
        {MirkUpgradeTypes::Speed, 2, 8, 250},     {MirkUpgradeTypes::Speed, 3, 0, 0},
        {MirkUpgradeTypes::Speed, -1, 0, 0},      {MirkUpgradeTypes::Armor, 0, 0, 0},
        {MirkUpgradeTypes::Speed, 1 << 30, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.GetValueAtLevel(c.type, c.level), c.value)
            << Engine::EnumName(c.type) << " level " << c.level;
        EXPECT_EQ(settings.GetPriceAtLevel(c.type, c.level), c.price)
            << Engine::EnumName(c.type) << " level " << c.level;
    }
    EXPECT_EQ(settings.GetUpgradeSettings(MirkUpgradeTypes::Armor), nullptr);
}

TEST(UpgradeSettingsTest, OnlyTheFirstTableOfATypeIsUsed) {
    MirkUpgradeSettings settings;
    settings.UpgradeSettings = {Table(MirkUpgradeTypes::Armor, {{0, 100}}),
                                Table(MirkUpgradeTypes::Armor, {{0, 999}, {5, 1}})};
    // Comparing addresses shows that the lookup returns the stored table itself and not a copy.
    EXPECT_EQ(settings.GetUpgradeSettings(MirkUpgradeTypes::Armor), &settings.UpgradeSettings[0]);
    EXPECT_EQ(settings.GetValueAtLevel(MirkUpgradeTypes::Armor, 0), 100);
    // The first table has a single row, so level 1 lies outside it; falling through to the second
    // table would give 5.
    EXPECT_EQ(settings.GetPriceAtLevel(MirkUpgradeTypes::Armor, 1), 0) << "the second table's extra row is never read";
}

TEST(UpgradeSettingsTest, ValidationNamesTheUpgradeWhoseTableIsMissingOrEmpty) {
    MirkUpgradeSettings settings;
    settings.UpgradeSettings = ThreeSpeedLevels();
    // The tables are completed one at a time, and each check expects the next gap to be named:
    // Armor has no table at all, then Intimidation has one without rows.
    EXPECT_NE(settings.Validate().find("Armor"), std::string::npos) << settings.Validate();
    settings.UpgradeSettings.push_back(Table(MirkUpgradeTypes::Armor, {{0, 100}}));
    settings.UpgradeSettings.push_back(Table(MirkUpgradeTypes::Intimidation, {}));
    EXPECT_NE(settings.Validate().find("Intimidation table has no rows"), std::string::npos) << settings.Validate();
    settings.UpgradeSettings.back().UpgradeLevels.push_back({0, 1});
    EXPECT_EQ(settings.Validate(), "");
}

TEST(GlobalSettingsTest, ValidationRejectsValuesThatBreakPlayAndNamesTheField) {
    MirkUpgradeSettings upgrades;
    struct Case {
        const char* field;
        void (*spoil)(GlobalSettings&);
    };
    // Each case spoils one field of otherwise valid settings. The lambdas capture nothing, which
    // is what lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"MirkUpgradeSettings", [](GlobalSettings& s) { s.MirkUpgradeSettings = nullptr; }},
        {"TimeScaleWhenInvisible", [](GlobalSettings& s) { s.TimeScaleWhenInvisible = 0; }},
        {"HealthAfterRevive", [](GlobalSettings& s) { s.HealthAfterRevive = 1.5f; }},
        {"BlinkingCycleTime", [](GlobalSettings& s) { s.BlinkingCycleTime = -3; }},
    };
    GlobalSettings sound;
    sound.MirkUpgradeSettings = &upgrades;
    // The upgrades object holds no tables at all, yet the settings pass. This validation needs the
    // pointer to be set but does not look into the tables, which have their own Validate.
    EXPECT_EQ(sound.Validate(), "") << "a new asset with its upgrade tables set is valid";
    for (const Case& c : cases) {
        GlobalSettings settings;
        settings.MirkUpgradeSettings = &upgrades;
        c.spoil(settings);
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the field's name.
        EXPECT_EQ(settings.Validate().rfind(c.field, 0), 0u) << settings.Validate();
    }
}
