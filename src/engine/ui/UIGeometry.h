#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// How the UI shader colours a vertex's fragments.
enum class UIFill : uint8_t { Shape = 0, RegularGlyph = 1, BoldGlyph = 2 };

struct UIVertex {
    Vector2 position;  // the rect's own space while built, screen pixels once placed
    Vector2 uv;        // atlas coordinates for glyphs
    Color color;
    Vector2 shapePoint;  // position inside the shape's box, from its bottom-left corner
    Vector4 shape;       // box width, height, corner radius, UIFill
};

// Triangles of one or more graphics; cleared and refilled every frame without reallocating.
struct UIGeometry {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t Add(const UIVertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Sum of the triangles' areas in their current space.
    float Area(size_t firstIndex = 0) const;
};

}  // namespace Engine
