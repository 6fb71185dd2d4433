#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace Test {

// The level scenes of the shipped scene list, in its order.
inline std::vector<std::string> ShippedLevels() {
    std::ifstream in(std::string(VELMORA_SOURCE_ASSETS) + "/scenes/scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    static const std::regex level("Level[0-9]+");
    std::vector<std::string> levels;
    for (const auto& name : list.at("scenes"))
        if (std::regex_match(name.get<std::string>(), level)) levels.push_back(name.get<std::string>());
    return levels;
}

}  // namespace Test
