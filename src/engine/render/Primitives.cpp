/*
 * Generates the vertex data of the five primitive shapes and keeps one finished mesh of each.
 * PrimitiveMesh looks the shape up in the cache and, when its slot is empty, has Build fill a new
 * mesh. Build picks a shape routine, which appends vertices and triangles to a Builder, and the
 * Builder hands its arrays to the mesh at the end. Round shapes are described as rings from bottom
 * to top and swept around the y axis, with flat caps added for the cylinder.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/ClassState.h"

namespace Engine {
namespace {

struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    // Returns the new vertex's index. The three arrays grow together, so they stay the same length
    // and one index fits all of them.
    uint32_t Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { t.insert(t.end(), {a, b, c, a, c, d}); }
    void Into(Mesh& m) {
        m.SetVertices(v);
        m.SetNormals(n);
        m.SetUVs(uv);
        m.SetTriangles(t);
    }
};

void BuildBox(Builder& b) {
    const std::array<Vector3, 6> normals{Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
    // For a face pointing up or down, cross(up, n) would be zero, so right serves as the first
    // axis there. Because w = n × u, u × w gives n back, and the corner order i0 to i3 turns the
    // same way on all six faces. Corners are not shared between faces, which keeps the normals
    // flat: 24 vertices, 12 triangles.
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vec3::right : glm::cross(Vec3::up, n);
        const Vector3 w = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        const uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
        const uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
        const uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
        const uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// A surface of revolution about y from a profile of (radius, height, normal) rings.
struct Ring {
    float radius, y;
    Vector2 normal;  // (outward, up)
};
// Needs at least two rings, listed bottom to top, since v divides by rings.size() - 1. Each ring
// has segments + 1 vertices: the last repeats the first one's position so that u can run to 1 at
// the seam.
void BuildRevolved(Builder& b, const std::vector<Ring>& rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(b.v.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            const Ring& ring = rings[r];
            b.Add({cx * ring.radius, ring.y, cz * ring.radius},
                  glm::normalize(Vector3{cx * ring.normal.x, ring.normal.y, cz * ring.normal.x} + Vector3{0, 1e-6f, 0}),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    // At a pole the band's quads fold into single triangles.
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 16 segments the stride is 17, so ring 2 starts at first + 34. A triangle is
            // left out when two of its corners would meet at a pole; the sphere's 8 bands thus
            // give 256 - 32 = 224 triangles.
            const uint32_t a = first + r * stride + s;
            if (rings[r].radius > 1e-6f) b.t.insert(b.t.end(), {a, a + 1, a + stride + 1});
            if (rings[r + 1].radius > 1e-6f) b.t.insert(b.t.end(), {a, a + stride + 1, a + stride});
        }
}

void BuildCap(Builder& b, float y, float radius, float ny, int segments) {
    const uint32_t centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
              {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        // The first rim vertex has no predecessor to form a triangle with. From then on `last` is
        // the previous rim vertex: at s = 1 the fan uses centre, centre + 1 and centre + 2. The
        // sign of ny swaps the last two so that both caps face outwards.
        if (s == 0) continue;
        const uint32_t last = centre + static_cast<uint32_t>(s);
        if (ny > 0)
            b.t.insert(b.t.end(), {centre, last, last + 1});
        else
            b.t.insert(b.t.end(), {centre, last + 1, last});
    }
}

// Both halves come out in rising y, so they can be joined into one profile. Yields steps + 1
// rings, including the pole and the equator.
std::vector<Ring> HemisphereRings(float radius, float centreY, bool top, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        const float phi = top ? a : glm::half_pi<float>() - a;  // from the equator up, or from the pole down
        const float sign = top ? 1.f : -1.f;
        const float c = std::cos(phi), s = std::sin(phi) * sign;
        rings.push_back({radius * c, centreY + radius * s, {c, s}});
    }
    return rings;
}

void Build(PrimitiveType type, Mesh& mesh) {
    Builder b;
    constexpr int kSegments = 16;
    switch (type) {
        case PrimitiveType::Box: BuildBox(b); break;
        case PrimitiveType::Sphere: {
            std::vector<Ring> rings;
            for (int i = 0; i <= 8; ++i) {
                const float phi = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 8.f;
                rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
            }
            BuildRevolved(b, rings, kSegments);
            break;
        }
        case PrimitiveType::Cylinder:
            // The caps have rim vertices of their own, so the side's outward normals and the caps'
            // vertical ones meet in a hard edge.
            BuildRevolved(b, {{0.5f, -1.f, {1, 0}}, {0.5f, 1.f, {1, 0}}}, kSegments);
            BuildCap(b, 1.f, 0.5f, 1.f, kSegments);
            BuildCap(b, -1.f, 0.5f, -1.f, kSegments);
            break;
        case PrimitiveType::Capsule: {
            // Ring 4 is the lower equator at y = -0.5 and ring 5 the upper one at y = 0.5; the
            // band BuildRevolved puts between them is the straight wall.
            auto rings = HemisphereRings(0.5f, -0.5f, false, 4);
            auto top = HemisphereRings(0.5f, 0.5f, true, 4);
            rings.insert(rings.end(), top.begin(), top.end());
            BuildRevolved(b, rings, kSegments);
            break;
        }
        case PrimitiveType::Quad: {
            const uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, Vec3::back, {0, 0});
            const uint32_t i1 = b.Add({-0.5f, 0.5f, 0}, Vec3::back, {0, 1});
            const uint32_t i2 = b.Add({0.5f, 0.5f, 0}, Vec3::back, {1, 1});
            const uint32_t i3 = b.Add({0.5f, -0.5f, 0}, Vec3::back, {1, 0});
            b.Quad(i0, i1, i2, i3);
            break;
        }
    }
    b.Into(mesh);
}

// Indexed by the value of PrimitiveType, so the size must cover every enumerator.
std::array<std::unique_ptr<Mesh>, 5>& Cache() {
    static std::array<std::unique_ptr<Mesh>, 5> cache;
    return cache;
}

// Built again on next use: their GL buffers belonged to the window's context.
const ClassState kClassState{[] {
    // This destroys the meshes, so a reference obtained from PrimitiveMesh before the reset must
    // not be used after it.
    for (auto& mesh : Cache()) mesh.reset();
}};
}  // namespace

Mesh& PrimitiveMesh(PrimitiveType type) {
    auto& slot = Cache()[static_cast<size_t>(type)];
    if (!slot) {
        slot = std::make_unique<Mesh>();
        Build(type, *slot);
    }
    return *slot;
}

}  // namespace Engine
