#include "engine/physics/RayPackets.h"

#include <algorithm>
#include <cstring>
#include <limits>

// x86-64 builds carry an AVX2 copy of the packet loops beside the baseline one; other targets (the
// browser's wasm) build the loops once.
#if defined(__x86_64__)
#define VELMORA_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define VELMORA_AVX2_CLONES
#endif

namespace Engine::RayPackets {

// The helpers below pass eight-lane vectors around; they are inlined in this file only, so the note that
// such vectors cross calls differently with and without AVX concerns no call that is made.
#pragma GCC diagnostic ignored "-Wpsabi"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wpsabi"
#endif

namespace {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = int32_t __attribute__((vector_size(32)));
static_assert(sizeof(Float8) == kWidth * sizeof(float));

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Lane folds (constant shuffles, which GCC and clang both take).
template <class V, class Op>
[[gnu::always_inline]] inline auto Fold(const V& lanes, Op op) {
    V v = op(lanes, __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3));
    v = op(v, __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5));
    return op(v, __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6))[0];
}
[[gnu::always_inline]] inline bool Any(const Int8& m) {
    return Fold(m, [](const Int8& a, const Int8& b) { return a | b; }) != 0;
}
[[gnu::always_inline]] inline bool All(const Int8& m) {
    return Fold(m, [](const Int8& a, const Int8& b) { return a & b; }) != 0;
}
[[gnu::always_inline]] inline float Max(const Float8& v) {
    return Fold(v, [](const Float8& a, const Float8& b) { return a < b ? b : a; });
}
[[gnu::always_inline]] inline float Min(const Float8& v) {
    return Fold(v, [](const Float8& a, const Float8& b) { return b < a ? b : a; });
}

template <class V, class T>
[[gnu::always_inline]] inline V Load(const T* lanes) {
    V v;
    std::memcpy(&v, lanes, sizeof v);
    return v;
}
template <class V, class T>
[[gnu::always_inline]] inline void Store(const V& v, T* lanes) {
    std::memcpy(lanes, &v, sizeof v);
}

// The ends of a packet's stretches along one axis (0 for a lane without a ray: it stays at the origin).
[[gnu::always_inline]] inline Float8 Ends(const Packet& p, int axis) {
    const Float8 best = Load<Float8>(p.best);
    return Load<Float8>(p.direction[axis]) * (best > 0 ? best : Float8{});
}

}  // namespace

VELMORA_AVX2_CLONES void Reach(std::span<const Packet> packets, Vector3& lo, Vector3& hi) {
    for (int k = 0; k < 3; ++k) {
        Float8 low{}, high{};
        for (const Packet& p : packets) {
            const Float8 end = Ends(p, k);
            low = end < low ? end : low;
            high = high < end ? end : high;
        }
        lo[k] = Min(low);
        hi[k] = Max(high);
    }
}

// The slab test of RayShapes::Intersect for eight rays at once, step for step in the same float
// operations. Axes along which no ray moves are settled once per box, axes along which every ray moves
// skip the still-ray handling. Built for AVX2 and for the SSE2 baseline; the loader picks the one the
// processor runs.
VELMORA_AVX2_CLONES void NearestBoxes(std::span<const Slabs> boxes, std::span<Packet> packets) {
    const Float8 minusInfinity = Float8{} - kInfinity, plusInfinity = Float8{} + kInfinity;
    for (Packet& p : packets) {
        Float8 d[3], inverse[3];
        Int8 still[3];
        bool anyStill[3], allStill[3];
        float lo[3], hi[3];  // bounds of the rays' stretches
        Float8 best = Load<Float8>(p.best);
        for (int k = 0; k < 3; ++k) {
            d[k] = Load<Float8>(p.direction[k]);
            inverse[k] = 1.0f / d[k];
            still[k] = d[k] == 0;
            anyStill[k] = Any(still[k]);
            allStill[k] = All(still[k]);
            const Float8 end = Ends(p, k);
            lo[k] = std::min(0.0f, Min(end));
            hi[k] = std::max(0.0f, Max(end));
        }
        Int8 found = Int8{} - 1;
        float far = Max(best);
        for (const Slabs& b : boxes) {
            if (b.near > far) break;  // nearest first: no later box can be met sooner
            if (b.boundHi.x < lo[0] || b.boundLo.x > hi[0] || b.boundHi.y < lo[1] || b.boundLo.y > hi[1] ||
                b.boundHi.z < lo[2] || b.boundLo.z > hi[2])
                continue;
            Float8 enter = minusInfinity, exit = plusInfinity;
            Int8 enterAxis = Int8{} - 1, miss = Int8{};
            bool outside = false;
            for (int k = 0; k < 3 && !outside; ++k) {
                const bool beside = b.lo[k] > 0 || b.hi[k] < 0;  // the origin lies outside this slab
                if (allStill[k]) {
                    outside = beside;
                    continue;
                }
                const Float8 t0 = b.lo[k] * inverse[k], t1 = b.hi[k] * inverse[k];
                Float8 near = t1 < t0 ? t1 : t0, farther = t1 < t0 ? t0 : t1;
                if (anyStill[k]) {
                    if (beside) miss |= still[k];
                    near = still[k] ? minusInfinity : near;
                    farther = still[k] ? plusInfinity : farther;
                }
                const Int8 later = near > enter;
                enter = later ? near : enter;
                enterAxis = later ? Int8{} + k : enterAxis;
                exit = farther < exit ? farther : exit;
            }
            if (outside) continue;
            const Int8 hit = ~miss & (enter <= exit) & (enterAxis >= 0) & (enter >= 0) & (enter <= best);
            if (!Any(hit)) continue;
            best = hit ? enter : best;
            found = hit ? Int8{} + static_cast<int32_t>(b.order) : found;
            far = Max(best);
        }
        Store(best, p.best);
        Store(found, p.found);
    }
}

}  // namespace Engine::RayPackets
