#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

// The vision fan's mesh: vertex 0 is the guard's eye and 1..rays the rays' ends (left edge first),
// then an edge band along the rim (an inner and an outer point per ray) and a strip along each side.
// The band and strips come first in the triangle list, so drawn once per pixel they win over the
// fill beneath them; an outline has no fill.
namespace Game::Feel::ConeMesh {

constexpr float kEdgeWidth = 0.14f;  // metres

size_t VertexCount(size_t rays);
// Fills the band and strip vertices from the eye and the rays' ends already in `vertices`.
void BuildEdges(std::span<Engine::Vector3> vertices, size_t rays);
// Fans of up to this many rays share one triangle list per ray count; wider ones (from bad data, which
// would make the shared lists huge) build their own.
constexpr size_t kSharedRays = 512;
void Triangles(size_t rays, bool outline, std::vector<uint32_t>& triangles);
// The list of a fan of at most kSharedRays rays, built on first use and shared by every fan of that count.
const Engine::SharedTriangles& SharedTriangles(size_t rays, bool outline);
// Builds the shared lists of every fan up to `maxRays` and of the outline of `maxRays`: all that a sector
// of that widest fan takes, so its blinks allocate nothing.
void PrepareTriangles(size_t maxRays);

struct Paint {
    Engine::Color fill, edge, arc;
    // The middle part of the rim drawn in `arc`, from 0 (none) to 1 (the whole rim).
    float arcFraction = 0;
    bool operator==(const Paint&) const = default;
};
// One colour per vertex, written into the mesh in place; none for an empty fan.
void Colour(Engine::Mesh& mesh, size_t rays, const Paint& paint);

}  // namespace Game::Feel::ConeMesh
