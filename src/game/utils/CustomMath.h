#pragma once
#include <cmath>

#include "engine/core/Math.h"

// Small, stateless math helpers of the game. The sine here is a cheap parabola, good to about 0.056.
class CustomMath {
public:
    static Engine::Vector3 Bezier(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                  float t);
    // Inline: the fans place every point of their meshes with these, every frame.
    static float ApproximateSin(float x) {
        // The phase is wrapped into [-1, 1) with a floored remainder, so negative angles keep the sine's shape.
        float w = x * kInversePi + 1;
        w = w - 2 * std::floor(w * 0.5f) - 1;
        return 4 * w * (1 - std::fabs(w));
    }
    // The sine a quarter turn back: sin(x - π/2), which is -cos x.
    static float ApproximateCos(float x) { return ApproximateSin(x - kHalfPi); }
    // (sin a, 0, -cos a), approximately; a in radians.
    static Engine::Vector3 GetHorizontalVectorFromAngle(float angleRad) {
        return {ApproximateSin(angleRad), 0, ApproximateCos(angleRad)};
    }
    static float Clamp0360(float eulerAngles);  // in [0, 360)
    static float ClampPlusMinus1(float v);
    static float PlusMinusOne();  // -1 or +1, evenly
    static Engine::Vector2 Random(const Engine::Vector2& a, const Engine::Vector2& b);
    // Replaces the colour's value (of hue, saturation, value) by v; v above 1 gives a brighter-than-white colour.
    static Engine::Color SetHsvV(const Engine::Color& c, float v);
    static Engine::Color GetEmissionColor(const Engine::Color& c, float intensity);

private:
    static constexpr float kInversePi = 1 / 3.1415927f;
    static constexpr float kHalfPi = 1.5707964f;
};
