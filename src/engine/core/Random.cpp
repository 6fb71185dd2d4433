#include "engine/core/Random.h"

#include "engine/core/ClassState.h"

namespace Engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

namespace {
// Unseeded again, as in a fresh process: a run that wants repeatable numbers seeds the source itself.
const ClassState kClassState{[] { Random::Engine().seed(std::random_device{}()); }};
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Map 24 random bits onto the closed interval so both ends can come out.
    const uint32_t bits = Engine()() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace Engine
