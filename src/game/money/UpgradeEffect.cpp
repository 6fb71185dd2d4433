/*
 * Turns the step between two neighbouring table rows into a translated sentence. The type picks
 * the text and the rounding, and WithValue puts the number in.
 */
#include "game/money/UpgradeEffect.h"

#include <fmt/format.h>
#include <cmath>

#include "game/localization/StringTable.h"
#include "game/model/MirkUpgradeSettings.h"

std::string WithValue(std::string text, const std::string& value) {
    // Only the first placeholder is replaced; a text without one comes back unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string UpgradeEffectText(const MirkUpgradeSettings& upgrades, MirkUpgradeTypes type, int level) {
    const ::UpgradeSettings* table = upgrades.GetUpgradeSettings(type);
    // With three rows, level 2 has no row 3 to compare with and yields an empty text.
    if (!table || level < 0 || level + 1 >= static_cast<int>(table->UpgradeLevels.size())) return {};
    const float now = upgrades.GetValueAtLevel(type, level), next = upgrades.GetValueAtLevel(type, level + 1);
    using Localization::StringTable;
    switch (type) {
        case MirkUpgradeTypes::Speed:
            // One decimal is kept: 2.0 to 2.3 reads as 0.3.
            return WithValue(StringTable::Translate("upgrade.effect.speed"), fmt::format("{:.1f}", next - now));
        case MirkUpgradeTypes::Armor:
            return WithValue(StringTable::Translate("upgrade.effect.armor"),
                             fmt::format("{}", std::lround(next - now)));
        // Relative growth in whole percent: 1.0 to 1.06 gives 6. A current value of 0 or less
        // gives 0, which avoids dividing by zero.
        case MirkUpgradeTypes::Intimidation: {
            // The value stretches every guard's blink cycle, its shut eyes with it.
            const long percent = now > 0 ? std::lround((next / now - 1) * 100) : 0;
            return WithValue(StringTable::Translate("upgrade.effect.intimidation"), fmt::format("{}", percent));
        }
    }
    return {};
}
