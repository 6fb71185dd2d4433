#include "game/save/ISaveSerializer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Game::Core {

float FiniteOrDefault(double value, float fallback, std::string_view field) {
    // Below 2^128 - 2^103 a double rounds to a finite float; the largest float's shortest decimal
    // (3.4028235e+38) lies just above the float itself, so it is held to it rather than refused.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) < kRoundsToInfinity)
        return static_cast<float>(std::clamp(value, -kLargest, kLargest));
    Engine::Log::Warning("SaveData.{}: {} is not a finite number; it reads as {}", field, value, fallback);
    return fallback;
}

}  // namespace Game::Core
