#include "game/feel/ConeMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game::Feel::ConeMesh {

using Engine::Vector3;

namespace {
constexpr size_t kSideVertices = 8;

size_t BandStart(size_t rays) { return rays + 1; }
size_t SidesStart(size_t rays) { return 3 * rays + 1; }

// The point `width` short of a ray's end, towards the eye.
Vector3 Shortened(const Vector3& end, float width) {
    const float d = glm::length(end);
    return d > width ? end * ((d - width) / d) : Vector3(0);
}

// A strip along the edge ray through `end`, `inward` pointing into the fan.
void Side(std::span<Vector3> v, size_t at, const Vector3& end, const Vector3& inward) {
    const Vector3 inner = Shortened(end, kEdgeWidth);
    v[at] = Vector3(0);
    v[at + 1] = inner;
    v[at + 2] = inner + inward * kEdgeWidth;
    v[at + 3] = inward * kEdgeWidth;
}
}  // namespace

size_t VertexCount(size_t rays) { return 3 * rays + 1 + kSideVertices; }

void BuildEdges(std::span<Vector3> v, size_t rays) {
    const size_t band = BandStart(rays);
    for (size_t i = 0; i < rays; ++i) {
        v[band + i] = Shortened(v[1 + i], kEdgeWidth);
        v[band + rays + i] = v[1 + i];
    }
    // Inward is the edge ray turned a right angle towards the other edge, in the ground plane.
    const Vector3 left = v[1], right = v[rays];
    const Vector3 leftIn = Engine::SafeNormalize(Vector3{left.z, 0, -left.x});
    const Vector3 rightIn = Engine::SafeNormalize(Vector3{-right.z, 0, right.x});
    Side(v, SidesStart(rays), left, leftIn);
    Side(v, SidesStart(rays) + 4, right, rightIn);
}

void Triangles(size_t rays, bool outline, std::vector<uint32_t>& t) {
    t.clear();
    const auto n = static_cast<uint32_t>(rays);
    const auto band = static_cast<uint32_t>(BandStart(rays));
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t in0 = band + i, in1 = band + i + 1, out0 = band + n + i, out1 = band + n + i + 1;
        t.insert(t.end(), {in0, out0, out1, in0, out1, in1});
    }
    for (uint32_t s = static_cast<uint32_t>(SidesStart(rays)); s < VertexCount(rays); s += 4)
        t.insert(t.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    if (outline) return;
    for (uint32_t i = 1; i < n; ++i) t.insert(t.end(), {0, i, i + 1});
}

namespace {
// Indexed by 2 * rays + outline; lists never move once built, as meshes point at them.
std::vector<std::unique_ptr<const Engine::SharedTriangles>>& SharedCache() {
    static auto* cache = new std::vector<std::unique_ptr<const Engine::SharedTriangles>>;
    return *cache;
}
}  // namespace

const Engine::SharedTriangles& SharedTriangles(size_t rays, bool outline) {
    auto& cache = SharedCache();
    const size_t at = 2 * std::min(rays, kSharedRays) + (outline ? 1 : 0);
    if (at >= cache.size()) cache.resize(at + 1);
    if (!cache[at]) {
        std::vector<uint32_t> t;
        Triangles(std::min(rays, kSharedRays), outline, t);
        cache[at] = std::make_unique<const Engine::SharedTriangles>(std::move(t));
    }
    return *cache[at];
}

void PrepareTriangles(size_t maxRays) {
    for (size_t rays = 0; rays <= std::min(maxRays, kSharedRays); ++rays) SharedTriangles(rays, false);
    if (maxRays <= kSharedRays) SharedTriangles(maxRays, true);
}

void Colour(Engine::Mesh& mesh, size_t rays, const Paint& paint) {
    if (rays < 2 || mesh.vertexCount() != VertexCount(rays)) {
        mesh.WriteColors(0);
        return;
    }
    const std::span<Engine::Color> c = mesh.WriteColors(VertexCount(rays));
    std::fill(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(BandStart(rays)), paint.fill);
    std::fill(c.begin() + static_cast<std::ptrdiff_t>(BandStart(rays)), c.end(), paint.edge);
    // The arc keeps the middle of the rim and shrinks from both sides, as the blink closes the fan.
    const float half = std::clamp(paint.arcFraction, 0.0f, 1.0f);
    const float last = static_cast<float>(rays - 1);
    for (size_t i = 0; i < rays; ++i) {
        if (std::abs(2 * static_cast<float>(i) / last - 1) > half || half <= 0) continue;
        c[BandStart(rays) + i] = paint.arc;
        c[BandStart(rays) + rays + i] = paint.arc;
    }
}

}  // namespace Game::Feel::ConeMesh
