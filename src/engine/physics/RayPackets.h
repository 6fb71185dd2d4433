#pragma once
// Rays from one origin tested eight at a time against the axis-aligned boxes around it, for the exact
// ray-cast path's fans. Each answer is bit for bit the one of RayShapes::Intersect for that ray and box.
#include <cstdint>
#include <span>
#include <vector>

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

// Eight rays side by side: unit directions and their reciprocals (left unset along an axis no ray of a
// lane group moves along), and each ray's reach (below 0 for a lane without a ray).
struct alignas(32) Packet {
    float direction[3][kWidth];
    float inverse[3][kWidth];
    float reach[kWidth];
};

// A packet's answers: each ray's reach cut to its nearest box entry, and that box's order (-1 where no
// box is met).
struct alignas(32) Answer {
    float best[kWidth];
    int32_t found[kWidth];
};

// Per packet of a fan its answers, the farthest of them, which lets a farther box skip it whole, and
// whether a box was weighed against it at all: where none was, its answers are the packed reaches and
// kNoBox.
struct Answers {
    std::vector<Answer> packets;
    std::vector<float> far;
    std::vector<uint8_t> met;
};
static_assert(kWidth == 8);
inline constexpr int32_t kNoBox[kWidth] = {-1, -1, -1, -1, -1, -1, -1, -1};

// A burst of rays from one origin as packets, with per packet what lets a box skip it whole: the bounds
// of its rays' stretches, its farthest reach and its lanes that stand still along each axis. Packed once,
// it answers any number of casts from anywhere.
class Fan {
public:
    // The directions made unit length (a zero one gets no ray), each reaching `length`, ray i in lane
    // i % kWidth of packet i / kWidth; the last packet is filled up with lanes without a ray. False when
    // no direction has a length.
    bool Pack(std::span<const Vector3> directions, float length);
    // Room for `rays`, so packing that many never allocates.
    void Reserve(size_t rays);
    // `boxes` nearest first (relative to the origin), answered into `answers`.
    void NearestBoxes(std::span<const Slabs> boxes, Answers& answers) const;

    std::span<const Packet> packets() const { return {packets_.data(), count_}; }
    // Bounds of every ray's stretch as packed, relative to the origin.
    const Vector3& lo() const { return lo_; }
    const Vector3& hi() const { return hi_; }
    // Whether a ray of the packet may reach into lo..hi (relative to the origin) within its packed length.
    bool MayReach(size_t packet, const Vector3& lo, const Vector3& hi) const;

    // Per packet, padded to whole groups of the widest lanes; public for the lane paths' code only.
    struct Bounds {
        std::vector<float> lo[3], hi[3], far;
        std::vector<uint8_t> still[3];  // bit per lane
    };

private:
    size_t count_ = 0;
    std::vector<Packet> packets_;
    Bounds bounds_;
    Vector3 lo_{0}, hi_{0};
};

// The packets run four lanes wide (SSE4.1, NEON or wasm SIMD128) or eight (AVX2, on x86 processors that
// have it): the widest there is unless told otherwise, as the tests do to check both.
int WidestLanes();
int Lanes();
void UseLanes(int lanes);  // 4, or WidestLanes()

}  // namespace Engine::RayPackets
