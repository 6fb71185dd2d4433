#pragma once
#include <nlohmann/json.hpp>

namespace App {

// The --dump-state record: frame, clocks, time scale, active scene, the save record, every object.
nlohmann::json StateDumpJson();

}  // namespace App
