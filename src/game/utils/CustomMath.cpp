/*
 * Works out curve points, wrapped angles, random picks and colours from its arguments alone. The
 * same input gives the same result except in PlusMinusOne and Random, which draw from the engine's
 * random source.
 */
#include "game/utils/CustomMath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// t = 0 gives p0 and t = 1 gives p2; p1 only pulls the curve towards itself. Halfway, the weights
// are 0.25, 0.5 and 0.25. t is not clamped.
Vector3 CustomMath::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

float CustomMath::Clamp0360(float eulerAngles) {
    // Taking off the rounded-up turns leaves at most 0 and more than -360, so one added turn is
    // enough: 370 gives -350, then 10.
    float result = eulerAngles - std::ceil(eulerAngles / 360) * 360;
    if (result < 0) result += 360;
    return result;
}

float CustomMath::ClampPlusMinus1(float v) { return std::clamp(v, -1.0f, 1.0f); }

float CustomMath::PlusMinusOne() { return Engine::Random::value() > 0.5f ? -1.0f : 1.0f; }

Vector2 CustomMath::Random(const Vector2& a, const Vector2& b) {
    return {Engine::Random::Range(a.x, b.x), Engine::Random::Range(a.y, b.y)};
}

Color CustomMath::SetHsvV(const Color& c, float v) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float hue = 0;  // in sixths of a turn
    if (delta > 0) {
        // The added 6 keeps hues just below red from going negative: (1, 0, 0.5) gives 5.5, not
        // -0.5.
        if (max == c.r)
            hue = std::fmod((c.g - c.b) / delta + 6, 6.0f);
        else if (max == c.g)
            hue = (c.b - c.r) / delta + 2;
        else
            hue = (c.r - c.g) / delta + 4;
    }
    // Black has no saturation to keep, so it turns into a grey of value v.
    const float saturation = max > 0 ? delta / max : 0;
    const float chroma = v * saturation;
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = v - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue) % 6) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

Color CustomMath::GetEmissionColor(const Color& c, float intensity) {
    // Each step of intensity doubles the colour: 0 leaves it, 2 makes it four times as bright.
    const float factor = std::exp2(intensity);
    return {c.r * factor, c.g * factor, c.b * factor, 1};
}
