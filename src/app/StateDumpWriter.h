#pragma once
#include <nlohmann/json_fwd.hpp>

namespace App {

// The --dump-state record: frame, clocks, time scale, the run's seed, active scene, the save record,
// every object.
nlohmann::json StateDumpJson(unsigned seed);

}  // namespace App
