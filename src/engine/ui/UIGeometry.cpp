/*
 * Measures triangles by half the absolute cross product of two edges, so winding does not matter
 * and overlapping triangles count in full.
 */
#include "engine/ui/UIGeometry.h"

#include <cmath>

namespace Engine {

float UIGeometry::Area(size_t firstIndex) const {
    float area = 0;
    for (size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                      c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace Engine
