/*
 * Builds flat arcs as strips of paired inner and outer points: Begin empties the buffers, Add
 * appends a band, and Upload replaces the mesh's content with everything added since Begin.
 */
#include "game/feel/FloorArcs.h"

#include <cmath>

namespace Game::Feel {

void FloorArcs::Begin() {
    vertices_.clear();
    colors_.clear();
    triangles_.clear();
}

void FloorArcs::Add(const Engine::Vector3& centre, float fromAngle, float span, float inner, float outer, int segments,
                    const Engine::Color& colour) {
    if (segments <= 0) return;
    // Indices are counted from here, so a later band links only its own points.
    const auto base = static_cast<uint32_t>(vertices_.size());
    // One pair more than segments: 24 pieces take 25 pairs, and a full turn ends with its own pair
    // over the first.
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromAngle + span * static_cast<float>(i) / static_cast<float>(segments);
        const Engine::Vector3 dir{std::cos(angle), 0, std::sin(angle)};
        vertices_.push_back(centre + dir * inner);
        vertices_.push_back(centre + dir * outer);
        colors_.push_back(colour);
        colors_.push_back(colour);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t a = base + 2 * i;
        for (uint32_t corner : {a, a + 1, a + 3, a, a + 3, a + 2}) triangles_.push_back(corner);
    }
}

void FloorArcs::Upload(Engine::Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(vertices_);
    mesh.SetColors(colors_);
    mesh.SetTriangles(triangles_);
}

}  // namespace Game::Feel
