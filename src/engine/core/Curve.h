/*
 * Holds an animation curve as a list of keys, each with a time, a value and a slope on either
 * side, so the curve can bend differently before and after a key.
 */
#pragma once
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of Hermite segments between keys; outside its keys it holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
    // Compares floats exactly, with no tolerance; a key holding NaN is unequal even to itself, and
    // so is its curve.
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

}  // namespace Engine
