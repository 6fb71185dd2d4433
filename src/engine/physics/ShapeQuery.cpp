// The exact ray-cast path: the world's box, sphere and capsule colliders as analytic shapes, binned by
// their bounds into a uniform grid over the ground plane (x, z). Rays cast in a burst from one place (a
// guard's fan) share one gathering of the shapes their stretches pass, and meet the axis-aligned boxes
// among them eight rays at a time.
#include "engine/physics/ShapeQuery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Room.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayPackets.h"
#include "engine/physics/RayShapes.h"

namespace Engine {

namespace {

using namespace RayShapes;

constexpr float kMaxRayLength = 1e5f;  // as the general ray test
constexpr int kMaxCellsPerSide = 256;
constexpr float kMinCellSize = 1.0f;
constexpr float kFarAway = 1e30f;

enum class Kind : uint8_t { Box, Sphere, Capsule };

// One analytic collider and the pose it was built from.
struct Tracked {
    Collider* collider;
    Kind kind;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool built;
    Box box;
    Sphere sphere;
    Capsule capsule;
};

// A shape's bounds and its distance from the point the candidates were gathered around.
struct Candidate {
    Vector3 lo, hi;
    uint32_t shape;
    float near;
};

// Four candidates side by side, so one ray meets four bounds at once.
using Float4 = float __attribute__((vector_size(16)));
struct Block {
    Float4 lo[3], hi[3];
    uint32_t shape[4];
    float near;  // of the nearest of the four
    int count;
};

// Which of the block's bounds the ray's stretch [0, maxDistance] may pass through. Never misses one it
// does pass through: bounds are a hair wider than their shapes, so a ray touching a shape crosses them.
int CrossedLanes(const Ray& ray, const Block& b, float maxDistance) {
    Float4 enter = Float4{} + 0.0f, exit = Float4{} + maxDistance;
    for (int k = 0; k < 3; ++k) {
        const Float4 t0 = (b.lo[k] - ray.origin[k]) * ray.inverse[k];
        const Float4 t1 = (b.hi[k] - ray.origin[k]) * ray.inverse[k];
        const Float4 near = t1 < t0 ? t1 : t0, far = t1 < t0 ? t0 : t1;
        enter = near > enter ? near : enter;
        exit = far < exit ? far : exit;
    }
    const auto crossed = enter <= exit;
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(crossed));  // one instruction for the four lanes
#else
    return (crossed[0] & 1) | (crossed[1] & 2) | (crossed[2] & 4) | (crossed[3] & 8);
#endif
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool AlignedWithWorld(const Vector3 axes[3]) {
    for (int k = 0; k < 3; ++k) {
        int off = 0;
        for (int j = 0; j < 3; ++j) off += std::fabs(axes[k][j]) > 1e-6f;
        if (off != 1) return false;
    }
    return true;
}

// The analytic form of a collider at its object's current pose, with the sizes the physics world uses.
void Build(Tracked& t) {
    const Collider& c = *t.collider;
    const Vector3 scale = Abs(t.scale);
    const Vector3 center = t.position + t.rotation * (c.center() * t.scale);
    if (t.kind == Kind::Box) {
        const auto& box = static_cast<const BoxCollider&>(c);
        Box& b = t.box;
        b.center = center;
        for (int k = 0; k < 3; ++k) {
            Vector3 unit(0);
            unit[k] = 1;
            b.axes[k] = t.rotation * unit;
        }
        b.half = box.size() * scale * 0.5f;
        b.axisAligned = AlignedWithWorld(b.axes);
        if (b.axisAligned) {  // half extents along the world's axes
            Vector3 world(0);
            for (int k = 0; k < 3; ++k) world += Abs(b.axes[k]) * b.half[k];
            b.half = world;
        }
    } else if (t.kind == Kind::Sphere) {
        t.sphere = {center, static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z})};
    } else {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        const int axis = cap.direction();
        const float radius = cap.radius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float straight = std::max(0.0f, cap.height() * scale[axis] - 2 * radius);
        Vector3 unit(0);
        unit[axis] = 1;
        const Vector3 along = t.rotation * unit * straight;
        t.capsule = {center - along * 0.5f, along, radius};
    }
}

void BoundsOf(const Tracked& t, Vector3& lo, Vector3& hi) {
    Vector3 center, extent;
    if (t.kind == Kind::Box) {
        center = t.box.center;
        extent = t.box.half;
        if (!t.box.axisAligned) {
            extent = Vector3(0);
            for (int k = 0; k < 3; ++k) extent += Abs(t.box.axes[k]) * t.box.half[k];
        }
    } else if (t.kind == Kind::Sphere) {
        center = t.sphere.center;
        extent = Vector3(t.sphere.radius);
    } else {
        center = t.capsule.start + t.capsule.segment * 0.5f;
        extent = Abs(t.capsule.segment) * 0.5f + Vector3(t.capsule.radius);
    }
    // A hair wider than the shape, so rounding never drops a ray that touches it.
    const Vector3 margin = 1e-5f * (Vector3(1) + Abs(center) + extent);
    lo = center - extent - margin;
    hi = center + extent + margin;
}

class Index {
public:
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
                 QueryTriggerInteraction triggers) {
        const float length2 = glm::dot(direction, direction);
        if (!(length2 > 0) || !(maxDistance > 0)) return false;
        Refresh();
        const Ray ray(origin, RayShapes::Unit(direction, length2));
        float best = std::min(maxDistance, kMaxRayLength);
        const std::vector<Block>& blocks = CandidatesFor(ray, best);
        const float offset = ray.origin == gatheredAt_ ? 0.0f : glm::length(ray.origin - gatheredAt_);
        return Answer(ray, blocks, offset, best, mask, triggers, hit);
    }

    void RaycastFan(const Vector3& origin, const ShapeQuery::FanRays& rays, std::span<ShapeQuery::FanHit> hits,
                    int mask, QueryTriggerInteraction triggers) {
        if (!rays.any()) {
            std::fill_n(hits.begin(), rays.size(), ShapeQuery::FanHit{});
            return;
        }
        const RayPackets::Fan& fan = rays.packed();
        Refresh();
        Gather(origin, fan.lo() + origin, fan.hi() + origin, mask, triggers);
        SplitForPackets(origin);
        fan.NearestBoxes(slabs_, answers_);
        const bool meshes = FallbackInMask(mask);
        const std::span<const RayPackets::Packet> packets = fan.packets();
        Collider* const* colliders = colliders_.data();  // locals: the stores to hits alias no member
        const RayPackets::Answer* answers = answers_.packets.data();
        ShapeQuery::FanHit* out = hits.data();
        for (size_t p = 0; p < packets.size(); ++p) {
            const bool met = answers_.met[p];
            const float* best = met ? answers[p].best : packets[p].reach;
            const int32_t* found = met ? answers[p].found : RayPackets::kNoBox;
            const size_t first = p * RayPackets::kWidth;
            const size_t lanes = std::min<size_t>(RayPackets::kWidth, rays.size() - first);
            // A lane without a ray has found no box (collider 0, none) and a reach below 0.
            const auto write = [&](size_t count) {
                for (size_t lane = 0; lane < count; ++lane)
                    out[first + lane] = {colliders[found[lane] + 1], best[lane] >= 0 ? best[lane] : 0.0f};
            };
            if (lanes == RayPackets::kWidth)
                write(RayPackets::kWidth);  // a whole packet, unrolled
            else
                write(lanes);
            // Rays of a packet that no other shape's bounds lie in the way of have their answer already.
            if (!meshes && std::none_of(others_.begin(), others_.end(), [&](uint32_t other) {
                    const Candidate& c = candidates_[other];
                    return fan.MayReach(p, c.lo - origin, c.hi - origin);
                }))
                continue;
            const RayPackets::Packet& packet = packets[p];
            for (size_t lane = 0; lane < lanes; ++lane) {
                if (!(best[lane] >= 0)) continue;
                const Vector3 unit(packet.direction[0][lane], packet.direction[1][lane], packet.direction[2][lane]);
                out[first + lane] = AnswerFanRay(origin, unit, best[lane], found[lane], mask, triggers);
            }
        }
    }

    // For callers that keep no rays of their own.
    ShapeQuery::FanRays& scratch() { return scratch_; }

private:
    // The ray's first hit among the blocks' shapes, or a mesh collider's from the general test.
    bool Answer(const Ray& ray, const std::vector<Block>& blocks, float offset, float best, int mask,
                QueryTriggerInteraction triggers, RaycastHit& hit) const {
        const Tracked* found = nullptr;
        Hit nearest{};
        // Candidates come nearest first: once the best hit is nearer than a candidate can be, it is final.
        for (const Block& block : blocks) {
            if (block.near - offset > best) break;
            const int lanes = CrossedLanes(ray, block, best);
            for (int lane = 0; lane < block.count; ++lane) {
                if (!(lanes & (1 << lane))) continue;
                const Tracked& t = tracked_[block.shape[lane]];
                // Layer and trigger flag are read live, so a change counts at once, as in the general test.
                if (!Wanted(t, mask, triggers)) continue;
                Hit h;
                if (!IntersectShape(ray, t, best, h)) continue;
                best = h.distance;
                nearest = h;
                found = &t;
            }
        }
        return Finish(ray, found, nearest, best, mask, triggers, hit);
    }

    // A fan ray's answer from its packet's (the nearest box it enters within `best`, of candidate order
    // `order`), weighed against the other shapes gathered for the fan and the mesh colliders. A tie goes
    // to the shape later in candidate order, as when every shape is tested in that order.
    ShapeQuery::FanHit AnswerFanRay(const Vector3& origin, const Vector3& direction, float best, int32_t order,
                                    int mask, QueryTriggerInteraction triggers) const {
        const Tracked* found = order >= 0 ? &tracked_[candidates_[order].shape] : nullptr;
        std::optional<Ray> ray;  // its reciprocals only when a shape needs them
        for (uint32_t other : others_) {
            const Candidate& c = candidates_[other];
            if (c.near > best) break;
            const Tracked& t = tracked_[c.shape];
            if (!ray) ray.emplace(origin, direction);
            Hit h;
            if (!CrossesBounds(*ray, c, best) || !IntersectShape(*ray, t, best, h)) continue;
            if (h.distance == best && static_cast<int32_t>(other) < order) continue;
            best = h.distance;
            found = &t;
            order = static_cast<int32_t>(other);
        }
        RaycastHit general;
        if (MeshHitFirst(origin, direction, best, mask, triggers, general)) return {general.collider, general.distance};
        return {found ? found->collider : nullptr, best};
    }

    // Whether the general test meets a mesh collider of the mask first, within `best`.
    bool MeshHitFirst(const Vector3& origin, const Vector3& direction, float best, int mask,
                      QueryTriggerInteraction triggers, RaycastHit& general) const {
        return FallbackInMask(mask) && Physics::Raycast(origin, direction, general, best, mask, triggers) &&
               dynamic_cast<MeshCollider*>(general.collider);
    }

    // The hit found among the shapes, unless a mesh collider is met first.
    bool Finish(const Ray& ray, const Tracked* found, const Hit& nearest, float best, int mask,
                QueryTriggerInteraction triggers, RaycastHit& hit) const {
        if (MeshHitFirst(ray.origin, ray.direction, best, mask, triggers, hit)) return true;
        if (!found) return false;
        hit.collider = found->collider;
        hit.distance = nearest.distance;
        hit.point = ray.origin + ray.direction * nearest.distance;
        hit.normal = nearest.normal;
        return true;
    }

    // Whether the ray's stretch [0, maxDistance] may pass through the candidate's bounds (never false
    // when it does: an axis the ray does not move along gives no answer and is left out).
    static bool CrossesBounds(const Ray& ray, const Candidate& c, float maxDistance) {
        float enter = 0, exit = maxDistance;
        for (int k = 0; k < 3; ++k) {
            const float t0 = (c.lo[k] - ray.origin[k]) * ray.inverse[k],
                        t1 = (c.hi[k] - ray.origin[k]) * ray.inverse[k];
            const float near = t1 < t0 ? t1 : t0, far = t1 < t0 ? t0 : t1;
            enter = near > enter ? near : enter;
            exit = far < exit ? far : exit;
        }
        return enter <= exit;
    }

    // The gathered candidates as the packets meet them: axis-aligned boxes relative to the origin, and
    // the other shapes, tested ray by ray.
    void SplitForPackets(const Vector3& origin) {
        slabs_.clear();
        others_.clear();
        colliders_.assign(1, nullptr);  // for no box (order -1)
        for (uint32_t i = 0; i < candidates_.size(); ++i) {
            const Candidate& c = candidates_[i];
            const Tracked& t = tracked_[c.shape];
            colliders_.push_back(t.collider);
            if (t.kind != Kind::Box || !t.box.axisAligned) {
                others_.push_back(i);
                continue;
            }
            const Vector3 lo = t.box.center - t.box.half, hi = t.box.center + t.box.half;
            slabs_.push_back({lo - origin, hi - origin, c.lo - origin, c.hi - origin, c.near, i});
        }
    }

    static bool Wanted(const Tracked& t, int mask, QueryTriggerInteraction triggers) {
        return ((mask >> t.collider->gameObject().layer()) & 1) && (!t.collider->isTrigger() || HitsTriggers(triggers));
    }

    static bool IntersectShape(const Ray& ray, const Tracked& t, float maxDistance, Hit& h) {
        switch (t.kind) {
            case Kind::Box: return Intersect(ray, t.box, maxDistance, h);
            case Kind::Sphere: return Intersect(ray, t.sphere, maxDistance, h);
            default: return Intersect(ray, t.capsule, maxDistance, h);
        }
    }

    static bool HitsTriggers(QueryTriggerInteraction triggers) {
        return triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    }

    bool FallbackInMask(int mask) const {
        for (const Collider* c : fallback_)
            if ((mask >> c->gameObject().layer()) & 1) return true;
        return false;
    }

    // Brings the shapes in step with the world: the collider list when it changed, else the poses once
    // a frame.
    void Refresh() {
        const uint64_t version = PhysicsInternal::ColliderVersion();
        const int64_t frame = Time::frameCount();
        if (version != version_) {
            version_ = version;
            frame_ = frame;
            Gather();
            Rebin();
            return;
        }
        if (frame == frame_) return;
        frame_ = frame;
        bool moved = false;
        for (Tracked& t : tracked_) moved |= Track(t);
        if (moved) Rebin();
    }

    // True when the collider's pose or scale changed (the shape is rebuilt then).
    static bool Track(Tracked& t) {
        const Transform& tr = t.collider->transform();
        const Vector3 position = tr.position();
        const Quaternion rotation = tr.rotation();
        const Vector3 scale = tr.lossyScale();
        if (t.built && position == t.position && rotation == t.rotation && scale == t.scale) return false;
        t.built = true;
        t.position = position;
        t.rotation = rotation;
        t.scale = scale;
        Build(t);
        return true;
    }

    void Gather() {
        tracked_.clear();
        fallback_.clear();
        const size_t count = PhysicsInternal::ColliderCount();
        KeepRoom(tracked_, count);
        KeepRoom(fallback_, count);
        for (size_t i = 0; i < count; ++i) {
            Collider& c = PhysicsInternal::ColliderAt(i);
            if (!c.Problem().empty()) continue;  // the world leaves it out too
            Tracked t{};
            t.collider = &c;
            if (dynamic_cast<BoxCollider*>(&c))
                t.kind = Kind::Box;
            else if (dynamic_cast<SphereCollider*>(&c))
                t.kind = Kind::Sphere;
            else if (dynamic_cast<CapsuleCollider*>(&c))
                t.kind = Kind::Capsule;
            else {
                fallback_.push_back(&c);
                continue;
            }
            Track(t);
            tracked_.push_back(t);
        }
    }

    // Re-bins every shape into a grid sized to their joint bounds.
    void Rebin() {
        cached_ = false;
        // A gather takes each shape at most once: sized for all of them, a query never allocates.
        const size_t count = tracked_.size();
        for (auto* v : {&candidates_, &bounds_}) KeepRoom(*v, count);
        for (auto* v : {&stamps_, &others_}) KeepRoom(*v, count);
        KeepRoom(blocks_, (count + 3) / 4);
        KeepRoom(slabs_, count);
        KeepRoom(colliders_, count + 1);
        bounds_.resize(count);
        stamps_.assign(count, 0);
        stamp_ = 0;
        Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (size_t i = 0; i < tracked_.size(); ++i) {
            Candidate& b = bounds_[i];
            BoundsOf(tracked_[i], b.lo, b.hi);
            b.shape = static_cast<uint32_t>(i);
            lo = glm::min(lo, b.lo);
            hi = glm::max(hi, b.hi);
        }
        if (tracked_.empty()) lo = hi = Vector3(0);
        // Huge or unbounded shapes (a floor to the horizon) must not blow the grid up.
        lo = glm::max(lo, Vector3(-kMaxRayLength));
        hi = glm::min(hi, Vector3(kMaxRayLength));
        const float side = std::max(hi.x - lo.x, hi.z - lo.z);
        cell_ = std::max(kMinCellSize, side / kMaxCellsPerSide);
        x0_ = lo.x;
        z0_ = lo.z;
        nx_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
        nz_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / cell_)));
        KeepRoom(cellStart_, static_cast<size_t>(nx_) * nz_ + 1);
        KeepRoom(fill_, static_cast<size_t>(nx_) * nz_);
        cellStart_.assign(static_cast<size_t>(nx_) * nz_ + 1, 0);
        for (const Candidate& b : bounds_) ForCells(b.lo, b.hi, [&](size_t cell) { ++cellStart_[cell + 1]; });
        for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
        KeepRoom(refs_, cellStart_.back());
        refs_.resize(cellStart_.back());
        fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
        for (uint32_t i = 0; i < bounds_.size(); ++i)
            ForCells(bounds_[i].lo, bounds_[i].hi, [&](size_t cell) { refs_[fill_[cell]++] = i; });
    }

    // Lays the sorted candidates out four by four; empty lanes are bounds far out of any ray's reach.
    void Pack(std::vector<Block>& blocks) {
        blocks.resize((candidates_.size() + 3) / 4);
        for (size_t b = 0; b < blocks.size(); ++b) {
            Block& block = blocks[b];
            block.count = static_cast<int>(std::min<size_t>(4, candidates_.size() - 4 * b));
            block.near = candidates_[4 * b].near;
            for (int lane = 0; lane < 4; ++lane) {
                const bool used = lane < block.count;
                const Candidate& c = candidates_[4 * b + (used ? lane : 0)];
                for (int k = 0; k < 3; ++k) {
                    block.lo[k][lane] = used ? c.lo[k] : kFarAway;
                    block.hi[k][lane] = used ? c.hi[k] : kFarAway;
                }
                block.shape[lane] = c.shape;
            }
        }
    }

    template <class F>
    void ForCells(const Vector3& lo, const Vector3& hi, F&& visit) const {
        const int ix0 = CellX(lo.x), ix1 = CellX(hi.x), iz0 = CellZ(lo.z), iz1 = CellZ(hi.z);
        for (int iz = iz0; iz <= iz1; ++iz)
            for (int ix = ix0; ix <= ix1; ++ix) visit(static_cast<size_t>(iz) * nx_ + ix);
    }
    int CellX(float x) const { return std::clamp(static_cast<int>(std::floor((x - x0_) / cell_)), 0, nx_ - 1); }
    int CellZ(float z) const { return std::clamp(static_cast<int>(std::floor((z - z0_) / cell_)), 0, nz_ - 1); }

    // The shapes whose bounds meet the ray's stretch. A burst of rays from one place reuses the shapes
    // gathered around it for the first ray, out to that ray's full length in every direction.
    const std::vector<Block>& CandidatesFor(const Ray& ray, float length) {
        const Vector3 end = ray.origin + ray.direction * length;
        const Vector3 lo = glm::min(ray.origin, end), hi = glm::max(ray.origin, end);
        if (cached_ && lo.x >= regionLo_.x && lo.z >= regionLo_.z && hi.x <= regionHi_.x && hi.z <= regionHi_.z)
            return blocks_;
        gatheredAt_ = ray.origin;
        regionLo_ = ray.origin - Vector3(length);
        regionHi_ = ray.origin + Vector3(length);
        Gather(ray.origin, regionLo_, regionHi_, kAllLayers, QueryTriggerInteraction::Collide);
        Pack(blocks_);
        cached_ = true;
        return blocks_;
    }

    // The shapes of the mask and trigger rule whose bounds meet regionLo..regionHi on the ground plane,
    // nearest to `center` first.
    void Gather(const Vector3& center, const Vector3& regionLo, const Vector3& regionHi, int mask,
                QueryTriggerInteraction triggers) {
        candidates_.clear();
        if (++stamp_ == 0) {  // the stamps wrapped: start them afresh
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_ = 1;
        }
        const auto consider = [&](uint32_t i) {
            if (stamps_[i] == stamp_) return;
            stamps_[i] = stamp_;
            const Candidate& b = bounds_[i];
            if (b.hi.x < regionLo.x || b.lo.x > regionHi.x || b.hi.z < regionLo.z || b.lo.z > regionHi.z) return;
            if (!Wanted(tracked_[i], mask, triggers)) return;
            candidates_.push_back(b);
            const Vector3 outside = glm::max(glm::max(b.lo - center, center - b.hi), Vector3(0));
            candidates_.back().near = glm::length(outside);
        };
        const size_t cells = static_cast<size_t>(CellX(regionHi.x) - CellX(regionLo.x) + 1) *
                             static_cast<size_t>(CellZ(regionHi.z) - CellZ(regionLo.z) + 1);
        if (cells > bounds_.size()) {  // a long ray: walking the shapes is cheaper than walking the cells
            for (uint32_t i = 0; i < bounds_.size(); ++i) consider(i);
        } else {
            ForCells(regionLo, regionHi, [&](size_t cell) {
                for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) consider(refs_[k]);
            });
        }
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.near < b.near; });
    }

    uint64_t version_ = ~0ull;
    int64_t frame_ = -1;
    std::vector<Tracked> tracked_;
    std::vector<Collider*> fallback_;  // colliders only the general ray test handles (meshes)
    std::vector<Candidate> bounds_;    // per shape
    float x0_ = 0, z0_ = 0, cell_ = 1;
    int nx_ = 1, nz_ = 1;
    std::vector<uint32_t> cellStart_, refs_, fill_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    bool cached_ = false;
    Vector3 gatheredAt_{0}, regionLo_{0}, regionHi_{0};
    std::vector<Candidate> candidates_;
    std::vector<Block> blocks_;  // gathered for any layer, reused by nearby single rays
    // The latest fan: its answers, its axis-aligned boxes, its other shapes (as places in candidates_) and
    // the collider of candidate i at i + 1.
    ShapeQuery::FanRays scratch_;
    RayPackets::Answers answers_;
    std::vector<RayPackets::Slabs> slabs_;
    std::vector<uint32_t> others_;
    std::vector<Collider*> colliders_;
};

Index& TheIndex() {
    static Index index;
    return index;
}

}  // namespace

bool ShapeQuery::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return TheIndex().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void ShapeQuery::RaycastFan(const Vector3& origin, std::span<const Vector3> directions, std::span<FanHit> hits,
                            float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Index& index = TheIndex();
    index.scratch().Pack(directions, maxDistance);
    index.RaycastFan(origin, index.scratch(), hits, layerMask, triggers);
}

void ShapeQuery::RaycastFan(const Vector3& origin, const FanRays& rays, std::span<FanHit> hits, int layerMask,
                            QueryTriggerInteraction triggers) {
    TheIndex().RaycastFan(origin, rays, hits, layerMask, triggers);
}

bool ShapeQuery::FanRays::Pack(std::span<const Vector3> directions, float maxDistance) {
    rays_ = directions.size();
    any_ = maxDistance > 0 && !directions.empty() && fan_.Pack(directions, std::min(maxDistance, kMaxRayLength));
    return any_;
}

}  // namespace Engine
