#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

// The standard easing set. Every ease maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A designer's curve over normalized time, e.g. an animation curve's Evaluate.
using EaseFunction = std::function<float(float)>;

// Eased progress for t in [0, 1].
float ApplyEase(Ease ease, float t);

}  // namespace Engine
