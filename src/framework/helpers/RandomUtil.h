#pragma once
#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Rect.h"

// Random picks over the engine's seeded source: integers from [min, max), floats from [min, max].
namespace Extensions::RandomUtil {

inline bool NextBool() { return Engine::Random::Range(0, 2) == 0; }

template <class T>
const T& Next(const T& item1, const T& item2) {
    return NextBool() ? item1 : item2;
}
template <class T>
const T& Next(const T& item1, const T& item2, const T& item3) {
    switch (Engine::Random::Range(0, 3)) {
        case 0: return item1;
        case 1: return item2;
        default: return item3;
    }
}

// The caller passes a non-empty container.
template <class Container>
const auto& NextItem(const Container& items) {
    return items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(std::size(items))))];
}

// A uniform pick among the enumeration's declared values (a value declared twice counts twice).
template <class E>
E NextEnum() {
    const Engine::EnumInfo& info = Engine::EnumInfoOf<E>();
    return static_cast<E>(info.entries[Engine::Random::Range(0, static_cast<int>(info.count))].value);
}

// The first index whose running sum is at least a draw from [0, sum); throws "Logic error!" when no
// weight is above 0.
int NextWeightedInd(const std::vector<int>& weights);
// The first index whose running sum is at least a draw from [0, sum].
int NextWeightedInd(const std::vector<float>& weights);

// `count` distinct elements in random order; the caller passes at most the list's size.
template <class T>
std::vector<T> Take(const std::vector<T>& list, int count) {
    std::vector<int> indices(list.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::vector<T> taken;
    taken.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count && !indices.empty(); ++i) {
        const auto pick = indices.begin() + Engine::Random::Range(0, static_cast<int>(indices.size()));
        taken.push_back(list[static_cast<size_t>(*pick)]);
        indices.erase(pick);
    }
    return taken;
}

inline Engine::Vector2 NextPointOnLine(const Engine::Vector2& point1, const Engine::Vector2& point2) {
    return point1 + (point2 - point1) * Engine::Random::value();
}
inline Engine::Vector3 NextPointOnLine(const Engine::Vector3& point1, const Engine::Vector3& point2) {
    return point1 + (point2 - point1) * Engine::Random::value();
}

// True with a probability of `percentage` % (0 never, 100 always).
inline bool GetChance(int percentage) { return percentage >= Engine::Random::Range(0, 100) + 1; }
// True when a draw from [0, 1] is below `probability`.
inline bool GetChance(float probability) { return Engine::Random::value() < probability; }

// A point inside the unit circle, not normalised.
Engine::Vector2 NextDirection();
inline float Range(const Engine::Vector2& pairMinMax) { return Engine::Random::Range(pairMinMax.x, pairMinMax.y); }
Engine::Vector2 NextPointOnRect(const Engine::Rect& rect);
// Uniform along the perimeter.
Engine::Vector2 NextPointOnRectBorder(const Engine::Rect& rect);

}  // namespace Extensions::RandomUtil
