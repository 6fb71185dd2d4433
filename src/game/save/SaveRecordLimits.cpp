/*
 * Clamps money and the record's numbers to their limits and describes each change.
 */
#include "game/save/SaveRecordLimits.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {
namespace {
// A cash value of -5 becomes 0 and is noted as "Cash: -5 -> 0".
void Mend(std::vector<std::string>& mends, const std::string& field, int& value, int max) {
    const int mended = std::clamp(value, 0, max);
    if (mended == value) return;
    mends.push_back(fmt::format("{}: {} -> {}", field, value, mended));
    value = mended;
}
}  // namespace

int AddCash(int balance, long long amount) {
    // The sum is formed in long long, so 999,999,999 + 5 is clamped to MaxCash instead of wrapping
    // an int.
    return static_cast<int>(std::clamp<long long>(balance + amount, 0, MaxCash));
}

std::vector<std::string> MendRecord(SaveData& data) {
    std::vector<std::string> mends;
    Mend(mends, "LevelNumber", data.LevelNumber, MaxLevelNumber);
    Mend(mends, "Cash", data.Cash, MaxCash);
    // Iteration gives const entries, so the keys are gathered first and each value is changed
    // through Find, which cannot return null for them.
    std::vector<MirkUpgradeTypes> types;
    for (const auto& [type, level] : data.UpgradeLevels) types.push_back(type);
    for (MirkUpgradeTypes type : types)
        Mend(mends, fmt::format("UpgradeLevels[{}]", EnumName(type)), *data.UpgradeLevels.Find(type), MaxUpgradeLevel);
    return mends;
}

}  // namespace Game
