/*
 * Turns linear progress into eased progress, without any state. ApplyEase picks the formula; the
 * power, bounce, elastic and exponential families share helpers, and the rest are written out in
 * its switch. Only the elastic and exponential helpers clamp t, so the other eases count on a
 * caller that stays within [0, 1].
 */
#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Makes InBack dip to about -0.1, near t = 0.42, before it rises to 1.
constexpr float kBackOvershoot = 1.70158f;

float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// The factor 2^(p-1) brings the first half to exactly 0.5 at t = 0.5, where the second half takes
// over. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 0.9375.
float InOutPower(float t, int n) {
    const float p = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // Four parabolic arcs, each peaking closer to 1.
    const auto arc = [&](float centre, float peak) { return n * (t - centre) * (t - centre) + peak; };
    // n is d squared, so adjoining arcs both reach 1 at their boundary: at t = 1/d the first gives
    // 1 and the second 0.25 + 0.75. Changing one constant alone would make the curve jump.
    if (t < 1 / d) return arc(0, 0);
    if (t < 2 / d) return arc(1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
    return arc(2.625f / d, 0.984375f);
}

float Elastic(Ease ease, float t) {
    // The formulas miss some end values slightly (OutElastic would give about 1.0005 at t = 1), so
    // both ends are returned outright.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // One full swing takes 0.3 of the range with c4 and 0.225 with c5.
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
        case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        default:
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
}

float Expo(Ease ease, float t) {
    // Without this, InExpo would start at 2^-10, about 0.001, instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        default: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    }
}
}  // namespace

float ApplyEase(Ease ease, float t) {
    // c2 is larger than c1 because InOutBack halves each part: it still dips by about 0.1.
    constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo:
        case Ease::OutExpo:
        case Ease::InOutExpo: return Expo(ease, t);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * (t - 1) * (t - 1);
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half is a bounce at double speed and half height. At t = 0.25, OutBounce(0.5) is
        // 0.765625, so the result is about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return t;
}

}  // namespace Engine
