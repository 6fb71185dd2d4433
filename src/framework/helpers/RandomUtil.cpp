/*
 * Implements the weighted index picks and the random points on discs and rectangles. Each function
 * draws from Engine::Random and keeps no state of its own.
 */
#include "framework/helpers/RandomUtil.h"

#include <cmath>
#include <stdexcept>

namespace Extensions::RandomUtil {

// For weights {2, 0, 3} the draw r is 0 to 4: 0 and 1 give index 0, while 2 to 4 give index 2.
// Comparing with r + 1 keeps a zero weight from being picked.
int NextWeightedInd(const std::vector<int>& weights) {
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    const int r = Engine::Random::Range(0, sum);
    int running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= r + 1) return static_cast<int>(i);
    }
    throw std::logic_error("Logic error!");
}

int NextWeightedInd(const std::vector<float>& weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.f);
    // Written as a negation so that a NaN sum is rejected too.
    if (!(sum > 0)) throw std::logic_error("Logic error!");
    const float r = Engine::Random::Range(0.f, sum);
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    throw std::logic_error("Logic error!");
}

Engine::Vector2 NextDirection() {
    // Uniform over the disc: the radius goes with the square root of a uniform draw.
    const float angle = Engine::Random::Range(0.f, 2.f * 3.14159265f);
    // A draw of 0.25 gives radius 0.5, matching the quarter of the area inside it.
    const float radius = std::sqrt(Engine::Random::value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Engine::Vector2 NextPointOnRect(const Engine::Rect& rect) {
    return {Engine::Random::Range(rect.x, rect.x + rect.width), Engine::Random::Range(rect.y, rect.y + rect.height)};
}

// Unrolls the border into one length: top, right, bottom, left. On a 4 by 2 rect, r = 5 lands on
// the right side, 1 above its lower corner.
Engine::Vector2 NextPointOnRectBorder(const Engine::Rect& rect) {
    const float r = Engine::Random::Range(0.f, 2.f * (rect.width + rect.height));
    if (r < rect.width) return {rect.x + r, rect.y + rect.height};
    if (r - rect.width < rect.height) return {rect.x + rect.width, rect.y + r - rect.width};
    const float rest = r - rect.width - rect.height;
    if (rest < rect.width) return {rect.x + rest, rect.y};
    return {rect.x, rect.y + rest - rect.width};
}

}  // namespace Extensions::RandomUtil
