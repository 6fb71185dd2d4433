#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {
class RectTransform;
}

namespace Extensions {

enum class RectSnapTypes : std::int32_t {
    BottomLeftCorner = 0,
    BottomRightCorner = 1,
    TopLeftCorner = 2,
    TopRightCorner = 3,
    CenterOfLeftEdge = 4,
    CenterOfTopEdge = 5,
    CenterOfBottomEdge = 6,
    CenterOfRightEdge = 7,
    Center = 8,
    None = 9,
};
VELMORA_ENUM(RectSnapTypes, {"BottomLeftCorner", 0}, {"BottomRightCorner", 1}, {"TopLeftCorner", 2},
             {"TopRightCorner", 3}, {"CenterOfLeftEdge", 4}, {"CenterOfTopEdge", 5}, {"CenterOfBottomEdge", 6},
             {"CenterOfRightEdge", 7}, {"Center", 8}, {"None", 9})

namespace RectTransformUtilities {
// Where a rectangle is anchored; an edge stretched along its length counts as that edge.
RectSnapTypes GetSnapType(const Engine::RectTransform& rect);
void SetAnchorSnap(Engine::RectTransform& rect, RectSnapTypes anchorSnap);
// The anchored position for `to` that puts it at the screen point of `from`'s pivot.
Engine::Vector2 SwitchToRectTransform(const Engine::RectTransform& from, const Engine::RectTransform& to);
}  // namespace RectTransformUtilities

}  // namespace Extensions
