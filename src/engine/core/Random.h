#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The game's seeded random source. Integers come from [min, max), floats from [min, max].
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::mt19937& Engine();
};

}  // namespace Engine
