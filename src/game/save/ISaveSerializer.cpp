/*
 * Narrows a number read from a save to a float, or replaces it with the given fallback.
 */
#include "game/save/ISaveSerializer.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Game::Core {

float FiniteOrDefault(double value, float fallback, std::string_view field) {
    // The range is tested before the cast: 1e300 is a finite double, but converting it to float
    // would be undefined.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    Engine::Log::Warning("SaveData.{}: {} is not a finite number; it reads as {}", field, value, fallback);
    return fallback;
}

}  // namespace Game::Core
