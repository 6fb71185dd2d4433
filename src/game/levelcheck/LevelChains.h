#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Game::LevelCheck {

// The most one guard's death can take down through the barrels: its body thrown into a barrel, each
// blast killing the guards in its radius and setting off the barrels in reach, the bodies of those it
// kills thrown into further barrels. Patrollers count wherever their route takes them.
struct Chain {
    int guards = 0;    // in the level
    int barrels = 0;   // in the level
    int downed = 0;    // guards that chain takes down, the first death included; 0 when no barrel goes off
    std::string from;  // the guard whose death sets it off
    std::vector<std::string> blasts;  // the barrels it sets off
    float Share() const { return guards > 0 ? static_cast<float>(downed) / static_cast<float>(guards) : 0.f; }
};

// A level where one chain takes down more than this share of its guards is won by the first push.
constexpr float kMaxChainShare = 0.5f;

// The largest chain of the active scene (the first of equals, in scene order).
Chain LargestChain();

// One row per level: guards, barrels, the largest chain's guards and share, and where it starts.
std::string ChainTable(const std::vector<std::pair<std::string, Chain>>& levels);

}  // namespace Game::LevelCheck
