#pragma once
// Rays from one origin tested eight at a time against the axis-aligned boxes around it, for the exact
// ray-cast path's fans. Each answer is bit for bit the one of RayShapes::Intersect for that ray and box.
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace Engine::RayPackets {

constexpr int kWidth = 8;

// An axis-aligned box relative to the rays' origin: its faces (as RayShapes::Intersect computes them,
// minus the origin) and its bounds, a hair wider. No ray meets it nearer than `near`; `order` is its place
// among every shape the rays meet, which settles ties.
struct Slabs {
    Vector3 lo, hi;
    Vector3 boundLo, boundHi;
    float near;
    uint32_t order;
};

// Eight rays side by side. In: unit directions and each ray's reach (below 0 for a lane without a ray).
// Out: the reach cut to the nearest box entry, with that box's order (-1 where no box is met).
struct alignas(32) Packet {
    float direction[3][kWidth];
    float best[kWidth];
    int32_t found[kWidth];
};

// Bounds of the packets' stretches, relative to their origin.
void Reach(std::span<const Packet> packets, Vector3& lo, Vector3& hi);

// `boxes` nearest first.
void NearestBoxes(std::span<const Slabs> boxes, std::span<Packet> packets);

}  // namespace Engine::RayPackets
