#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/LevelSceneIndex.h"

namespace Test {

// The level scenes of the shipped scene list, in its order.
inline std::vector<std::string> ShippedLevels() {
    std::ifstream in(std::string(VELMORA_SOURCE_ASSETS) + "/scenes/scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> levels;
    for (const auto& name : list.at("scenes"))
        if (IsLevelScene(name.get<std::string>())) levels.push_back(name.get<std::string>());
    return levels;
}

}  // namespace Test
