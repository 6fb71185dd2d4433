#pragma once
#include <string>
#include <vector>

#include "game/save/SaveData.h"

namespace Game {

// The values of a record the game can use. A file may hold more (a flipped bit, an edit): those are
// mended on reading, and money arithmetic stays inside them.
inline constexpr int MaxLevelNumber = 999'999;
inline constexpr int MaxCash = 999'999'999;
inline constexpr int MaxUpgradeLevel = 9'999;

// `balance + amount` held to 0..MaxCash, so no sum of rewards wraps.
int AddCash(int balance, long long amount);

// Brings every field into its range; the mends made, each as "Field: from -> to".
std::vector<std::string> MendRecord(SaveData& data);

}  // namespace Game
