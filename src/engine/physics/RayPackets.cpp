#include "engine/physics/RayPackets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Lanes.h"

namespace Engine::RayPackets {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr size_t kGroup = 8;  // the per-packet bounds are padded to whole groups of the widest lanes

using Lanes::Load;
using Lanes::Store;

// Per packet: the directions made unit length as RayShapes::Unit makes them, the reaches, the
// reciprocals, the lanes that stand still, the bounds of the stretches [0, reach] and the farthest
// reach, L's lanes at a time, and the bounds of them all (false when no direction has a length). Lanes from
// `rays` on are filling and get no ray.
template <class L>
bool Prepare(std::span<const Vector3> directions, std::span<Packet> packets, float length, Fan::Bounds& bounds,
             Vector3& lo, Vector3& hi) {
    using Float = typename L::Float;
    using Int = typename L::Int;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    const size_t rays = directions.size();
    Float fanLow[3] = {}, fanHigh[3] = {};
    bool any = false;
    for (size_t p = 0; p < packets.size(); ++p) {
        Packet& packet = packets[p];
        Float low[3] = {}, high[3] = {};  // lane by lane over the groups; the origin counts
        int still[3] = {0, 0, 0}, valid = 0;
        for (int c = 0; c < kWidth; c += L::kCount) {
            const size_t first = p * kWidth + static_cast<size_t>(c);
            Float d[3] = {};
            if (first + L::kCount <= rays) {
                L::Split(&directions[first].x, d);
            } else {  // the last lanes: copies of the last ray keep the group's still axes as they are
                for (int lane = 0; lane < L::kCount; ++lane)
                    for (int k = 0; k < 3; ++k) d[k][lane] = directions[std::min(first + lane, rays - 1)][k];
            }
            const Float length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            // Rarely any: a direction not of unit length to float precision.
            const Int off = (length2 - 1 > 1e-6f) | (1 - length2 > 1e-6f);
            if (L::Bits(off)) {
                Float scale = length2;
                for (int lane = 0; lane < L::kCount; ++lane) scale[lane] = std::sqrt(length2[lane]);
                for (int k = 0; k < 3; ++k) d[k] = off ? d[k] / scale : d[k];
            }
            Int ray = length2 > 0;
            if (first + L::kCount > rays)  // the last group: the copies are no rays
                for (int lane = 0; lane < L::kCount; ++lane) ray[lane] &= -static_cast<int32_t>(first + lane < rays);
            valid |= L::Bits(ray);
            const Float reach = ray ? Float{} + length : Float{} - 1;
            Store(reach, packet.reach + c);
            const Float end = ray ? reach : Float{};  // a lane without a ray stays at the origin
            for (int k = 0; k < 3; ++k) {
                const Float unit = length2 > 0 ? d[k] : Float{};
                Store(unit, packet.direction[k] + c);
                const int stands = L::Bits(unit == 0);
                if (stands != (1 << L::kCount) - 1) Store(1.0f / unit, packet.inverse[k] + c);  // else unused
                still[k] |= stands << c;
                const Float along = unit * end;
                low[k] = along < low[k] ? along : low[k];
                high[k] = high[k] < along ? along : high[k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            fanLow[k] = low[k] < fanLow[k] ? low[k] : fanLow[k];
            fanHigh[k] = fanHigh[k] < high[k] ? high[k] : fanHigh[k];
            const bool moves = still[k] != (1 << kWidth) - 1;  // else every end is 0 along k
            bounds.lo[k][p] = moves ? L::Min(low[k]) : 0.0f;
            bounds.hi[k][p] = moves ? L::Max(high[k]) : 0.0f;
            bounds.still[k][p] = static_cast<uint8_t>(still[k]);
        }
        bounds.far[p] = valid ? length : -1.0f;
        any |= valid != 0;
    }
    for (int k = 0; k < 3; ++k) {
        lo[k] = L::Min(fanLow[k]);
        hi[k] = L::Max(fanHigh[k]);
    }
    return any;
}

// The slab test of RayShapes::Intersect for one box and a packet's rays, L's lanes at a time, step for
// step in the same float operations. Axes along which no ray of the group moves are settled once, axes
// along which every ray moves skip the still-ray handling.
template <class L>
void Meet(const Slabs& b, const Packet& packet, Answer& answer, const uint8_t still[3], float& far) {
    using Float = typename L::Float;
    using Int = typename L::Int;
    constexpr int all = (1 << L::kCount) - 1;
    bool met = false;
    for (int c = 0; c < kWidth; c += L::kCount) {
        Float enter = Float{} - kInfinity, exit = Float{} + kInfinity;
        Int enterAxis = Int{} - 1, miss = Int{};
        bool outside = false;
        for (int k = 0; k < 3 && !outside; ++k) {
            const int stillLanes = (still[k] >> c) & all;
            const bool beside = b.lo[k] > 0 || b.hi[k] < 0;  // the origin lies outside this slab
            if (stillLanes == all) {
                outside = beside;
                continue;
            }
            Float inverse;
            Load(inverse, packet.inverse[k] + c);
            const Float t0 = b.lo[k] * inverse, t1 = b.hi[k] * inverse;
            Float near = t1 < t0 ? t1 : t0, farther = t1 < t0 ? t0 : t1;
            if (stillLanes) {
                Float d;
                Load(d, packet.direction[k] + c);
                const Int stands = d == 0;
                if (beside) miss |= stands;
                near = stands ? Float{} - kInfinity : near;
                farther = stands ? Float{} + kInfinity : farther;
            }
            const Int later = near > enter;
            enter = later ? near : enter;
            enterAxis = later ? Int{} + k : enterAxis;
            exit = farther < exit ? farther : exit;
        }
        if (outside) continue;
        Float best;
        Load(best, answer.best + c);
        const Int hit = ~miss & (enter <= exit) & (enterAxis >= 0) & (enter >= 0) & (enter <= best);
        if (!L::Bits(hit)) continue;
        Int found;
        Load(found, answer.found + c);
        Store(hit ? enter : best, answer.best + c);
        Store(hit ? Int{} + static_cast<int32_t>(b.order) : found, answer.found + c);
        met = true;
    }
    if (!met) return;
    far = -kInfinity;
    for (int c = 0; c < kWidth; c += L::kCount) {
        Float best;
        Load(best, answer.best + c);
        far = std::max(far, L::Max(best));
    }
}

// Box by box, nearest first: L's packets at a time are weighed against the box's bounds and their
// farthest reach, and only the packets it may cut meet it. Once a box lies beyond every packet's reach,
// so do the rest. A packet no box reaches is left unmet.
template <class L>
void Nearest(std::span<const Slabs> boxes, std::span<const Packet> packets, const Fan::Bounds& bounds,
             Answers& answers) {
    using Float = typename L::Float;
    using Int = typename L::Int;
    std::fill_n(answers.met.begin(), packets.size(), 0);
    std::copy(bounds.far.begin(), bounds.far.end(), answers.far.begin());
    const size_t groups = (packets.size() + L::kCount - 1) / L::kCount;
    for (const Slabs& b : boxes) {
        const Float near = Float{} + b.near;
        const Float boundLo[3] = {Float{} + b.boundLo.x, Float{} + b.boundLo.y, Float{} + b.boundLo.z};
        const Float boundHi[3] = {Float{} + b.boundHi.x, Float{} + b.boundHi.y, Float{} + b.boundHi.z};
        int open = 0;
        for (size_t g = 0; g < groups; ++g) {
            const size_t first = g * L::kCount;
            Float far;
            Load(far, answers.far.data() + first);
            const Int beyond = near > far;
            Int skip = beyond;
            for (int k = 0; k < 3; ++k) {
                Float lo, hi;
                Load(lo, bounds.lo[k].data() + first);
                Load(hi, bounds.hi[k].data() + first);
                skip |= (boundHi[k] < lo) | (boundLo[k] > hi);
            }
            open |= L::Bits(~beyond);
            for (int lanes = L::Bits(~skip); lanes; lanes &= lanes - 1) {
                const size_t p = first + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(lanes)));
                const uint8_t still[3] = {bounds.still[0][p], bounds.still[1][p], bounds.still[2][p]};
                if (!answers.met[p]) {  // its answers start from the packed reaches
                    answers.met[p] = 1;
                    for (int c = 0; c < kWidth; c += L::kCount) {
                        Float reach;
                        Load(reach, packets[p].reach + c);
                        Store(reach, answers.packets[p].best + c);
                        Store(Int{} - 1, answers.packets[p].found + c);
                    }
                }
                Meet<L>(b, packets[p], answers.packets[p], still, answers.far[p]);
            }
        }
        if (!open) break;
    }
}

// The lane paths, each with its helpers inlined (`flatten`) into code built for its instructions.
struct Path {
    int lanes;
    bool (*prepare)(std::span<const Vector3>, std::span<Packet>, float, Fan::Bounds&, Vector3&, Vector3&);
    void (*nearest)(std::span<const Slabs>, std::span<const Packet>, const Fan::Bounds&, Answers&);
};

[[gnu::flatten]] bool PrepareFour(std::span<const Vector3> directions, std::span<Packet> packets, float length,
                                  Fan::Bounds& bounds, Vector3& lo, Vector3& hi) {
    return Prepare<Lanes::Four>(directions, packets, length, bounds, lo, hi);
}
[[gnu::flatten]] void NearestFour(std::span<const Slabs> boxes, std::span<const Packet> packets,
                                  const Fan::Bounds& bounds, Answers& answers) {
    Nearest<Lanes::Four>(boxes, packets, bounds, answers);
}

#if VELMORA_LANES_EIGHT
[[gnu::target("sse4.1"), gnu::flatten]] bool PrepareFourSse41(std::span<const Vector3> directions,
                                                              std::span<Packet> packets, float length,
                                                              Fan::Bounds& bounds, Vector3& lo, Vector3& hi) {
    return Prepare<Lanes::Four>(directions, packets, length, bounds, lo, hi);
}
[[gnu::target("sse4.1"), gnu::flatten]] void NearestFourSse41(std::span<const Slabs> boxes,
                                                              std::span<const Packet> packets,
                                                              const Fan::Bounds& bounds, Answers& answers) {
    Nearest<Lanes::Four>(boxes, packets, bounds, answers);
}
[[gnu::target("avx2"), gnu::flatten]] bool PrepareEight(std::span<const Vector3> directions, std::span<Packet> packets,
                                                        float length, Fan::Bounds& bounds, Vector3& lo, Vector3& hi) {
    return Prepare<Lanes::Eight>(directions, packets, length, bounds, lo, hi);
}
[[gnu::target("avx2"), gnu::flatten]] void NearestEight(std::span<const Slabs> boxes, std::span<const Packet> packets,
                                                        const Fan::Bounds& bounds, Answers& answers) {
    Nearest<Lanes::Eight>(boxes, packets, bounds, answers);
}
#endif

// Four lanes as wide as the processor's 128-bit instructions go (SSE4.1's blends where it has them).
Path FourLanes() {
#if VELMORA_LANES_EIGHT
    if (__builtin_cpu_supports("sse4.1")) return {4, PrepareFourSse41, NearestFourSse41};
#endif
    return {4, PrepareFour, NearestFour};
}

Path WidestPath() {
#if VELMORA_LANES_EIGHT
    if (__builtin_cpu_supports("avx2")) return {8, PrepareEight, NearestEight};
#endif
    return FourLanes();
}

Path& Chosen() {
    static Path path = WidestPath();
    return path;
}

}  // namespace

int WidestLanes() { return WidestPath().lanes; }
int Lanes() { return Chosen().lanes; }
void UseLanes(int lanes) { Chosen() = lanes == WidestLanes() ? WidestPath() : FourLanes(); }

void Fan::Reserve(size_t rays) {
    const size_t packets = (rays + kWidth - 1) / kWidth;
    if (packets_.size() < packets) packets_.resize(packets);
    const size_t padded = (packets + kGroup - 1) / kGroup * kGroup;
    const auto grow = [padded](auto& v) { v.resize(std::max(v.size(), padded)); };
    for (int k = 0; k < 3; ++k) {
        grow(bounds_.lo[k]);
        grow(bounds_.hi[k]);
        grow(bounds_.still[k]);
    }
    grow(bounds_.far);
}

bool Fan::Pack(std::span<const Vector3> directions, float length) {
    Reserve(directions.size());
    count_ = (directions.size() + kWidth - 1) / kWidth;
    const size_t padded = (count_ + kGroup - 1) / kGroup * kGroup;
    std::fill(bounds_.far.begin() + static_cast<ptrdiff_t>(count_),
              bounds_.far.begin() + static_cast<ptrdiff_t>(padded),
              -kInfinity);  // padding: no box reaches it
    return Chosen().prepare(directions, {packets_.data(), count_}, length, bounds_, lo_, hi_);
}

void Fan::NearestBoxes(std::span<const Slabs> boxes, Answers& answers) const {
    if (answers.packets.size() < count_) answers.packets.resize(count_);
    if (answers.met.size() < count_) answers.met.resize(count_);
    answers.far.resize(std::max(answers.far.size(), bounds_.far.size()));
    Chosen().nearest(boxes, packets(), bounds_, answers);
}

bool Fan::MayReach(size_t p, const Vector3& lo, const Vector3& hi) const {
    for (int k = 0; k < 3; ++k)
        if (hi[k] < bounds_.lo[k][p] || lo[k] > bounds_.hi[k][p]) return false;
    return true;
}

}  // namespace Engine::RayPackets
