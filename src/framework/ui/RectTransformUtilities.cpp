/*
 * Translates between a rectangle's anchors and a named snap position, and works out where one
 * rectangle must go to sit on another. Reading goes through a table of anchor pairs, while writing
 * sets both anchors to a single point.
 */
#include "framework/ui/RectTransformUtilities.h"

#include <glm/geometric.hpp>

#include "engine/ui/RectTransform.h"

namespace Extensions::RectTransformUtilities {

namespace {
// Compares squared distance, so points closer than about 0.00001 count as equal and float rounding
// in the anchors does not spoil a match.
bool Same(const Engine::Vector2& a, const Engine::Vector2& b) {
    const Engine::Vector2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Both anchors must match for a row to apply, which is how a corner differs from a stretched edge
// that begins at the same corner.
struct SnapRow {
    RectSnapTypes type;
    Engine::Vector2 min, max;
};
// In the order they are tested; the second row of an edge is its stretched form.
constexpr SnapRow kRows[] = {
    {RectSnapTypes::BottomLeftCorner, {0, 0}, {0, 0}},
    {RectSnapTypes::BottomRightCorner, {1, 0}, {1, 0}},
    {RectSnapTypes::TopLeftCorner, {0, 1}, {0, 1}},
    {RectSnapTypes::TopRightCorner, {1, 1}, {1, 1}},
    {RectSnapTypes::CenterOfRightEdge, {1, 0.5f}, {1, 0.5f}},
    {RectSnapTypes::CenterOfRightEdge, {1, 0}, {1, 1}},
    {RectSnapTypes::CenterOfLeftEdge, {0, 0.5f}, {0, 0.5f}},
    {RectSnapTypes::CenterOfLeftEdge, {0, 0}, {0, 1}},
    {RectSnapTypes::CenterOfTopEdge, {0.5f, 1}, {0.5f, 1}},
    {RectSnapTypes::CenterOfTopEdge, {0, 1}, {1, 1}},
    {RectSnapTypes::CenterOfBottomEdge, {0.5f, 0}, {0.5f, 0}},
    {RectSnapTypes::CenterOfBottomEdge, {0, 0}, {1, 0}},
    {RectSnapTypes::Center, {0.5f, 0.5f}, {0.5f, 0.5f}},
};
}  // namespace

RectSnapTypes GetSnapType(const Engine::RectTransform& rect) {
    // Anchors (0, 1) and (1, 1) give CenterOfTopEdge. A rectangle stretched both ways, (0, 0) to
    // (1, 1), matches no row and gives None.
    for (const SnapRow& row : kRows)
        if (Same(rect.anchorMin, row.min) && Same(rect.anchorMax, row.max)) return row.type;
    return RectSnapTypes::None;
}

void SetAnchorSnap(Engine::RectTransform& rect, RectSnapTypes anchorSnap) {
    Engine::Vector2 point{0.5f, 0.5f};
    switch (anchorSnap) {
        case RectSnapTypes::BottomLeftCorner: point = {0, 0}; break;
        case RectSnapTypes::BottomRightCorner: point = {1, 0}; break;
        case RectSnapTypes::TopLeftCorner: point = {0, 1}; break;
        case RectSnapTypes::TopRightCorner: point = {1, 1}; break;
        case RectSnapTypes::CenterOfLeftEdge: point = {0, 0.5f}; break;
        case RectSnapTypes::CenterOfTopEdge: point = {0.5f, 1}; break;
        case RectSnapTypes::CenterOfBottomEdge: point = {0.5f, 0}; break;
        case RectSnapTypes::CenterOfRightEdge: point = {1, 0.5f}; break;
        case RectSnapTypes::Center:
        case RectSnapTypes::None: break;
    }
    // Both anchors get the same point, so a stretched edge does not survive a round trip: (0, 1)
    // to (1, 1) reads as CenterOfTopEdge and is written back as (0.5, 1) twice. None is written as
    // the centre.
    rect.SetAnchors(point, point);
}

Engine::Vector2 SwitchToRectTransform(const Engine::RectTransform& from, const Engine::RectTransform& to) {
    Engine::Vector2 local{0, 0};
    // When the screen point cannot be converted, the target's present position is returned, so
    // applying the result moves nothing. Otherwise a target at (100, 50) with a local offset of
    // (30, -20) gives (130, 30).
    if (!to.ScreenToLocal(from.LocalToScreen({0, 0}), local)) return to.anchoredPosition;
    return to.anchoredPosition + local;
}

}  // namespace Extensions::RectTransformUtilities
