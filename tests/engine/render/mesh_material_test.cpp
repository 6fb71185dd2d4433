/*
 * Checks the rules Mesh keeps about storage and indices, the shared primitive shapes, and how a
 * renderer comes by a material of its own. Triangles are checked against the vertices present when
 * they are set, so vertices go first, and a later drop in the vertex count discards the triangles.
 * The version number rises with changes, which tells a renderer to upload again. The remaining
 * tests cover winding and normals, which decide which side of a surface is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class MeshTest : public Test::EngineFixture {};

TEST_F(MeshTest, RebuildingWithinItsLargestSizeKeepsTheStorage) {
    Mesh mesh;
    std::vector<Vector3> v(183, Vector3{1, 0, 0});
    std::vector<uint32_t> t(3 * 181);
    // A fan around vertex 0: 183 vertices give 181 triangles, the last being 0, 181, 182.
    for (size_t i = 0; i < 181; ++i)
        t[i * 3] = 0, t[i * 3 + 1] = static_cast<uint32_t>(i + 1), t[i * 3 + 2] = static_cast<uint32_t>(i + 2);
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
    // Addresses taken after the largest build; finding them unchanged later shows that no rebuild
    // allocated new storage.
    const Vector3* vertices = mesh.vertices().data();
    const uint32_t* triangles = mesh.triangles().data();
    const uint64_t before = mesh.version();
    for (int frame = 0; frame < 3; ++frame) {
        mesh.Clear();
        mesh.SetVertices(std::span(v).first(100));
        // The start of the same index list fits the smaller mesh: 98 triangles reach up to vertex
        // 99, the last of 100.
        mesh.SetTriangles(std::span(t).first(3 * 98));
    }
    EXPECT_EQ(mesh.vertices().data(), vertices);
    EXPECT_EQ(mesh.triangles().data(), triangles);
    EXPECT_EQ(mesh.vertexCount(), 100u);
    EXPECT_GT(mesh.version(), before);
}

TEST_F(MeshTest, TrianglesNamingMissingVerticesAreRefusedWithAnError) {
    Mesh mesh;
    const Vector3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.SetVertices(v);
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const uint32_t bad[] = {0, 1, 3};
    mesh.SetTriangles(bad);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(LogContains("index 3 is out of bounds"));
    // Both indices exist; it is the count, not a multiple of three, that gets them refused.
    const uint32_t partial[] = {0, 1};
    mesh.SetTriangles(partial);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(LogContains("not a whole number of triangles"));
}

// Written in place every frame: the storage and the checked triangles stay while the vertices they name
// are there; fewer vertices drop the triangles, however they are set.
TEST_F(MeshTest, VerticesWrittenInPlaceKeepTheTrianglesTheyStillCarry) {
    Mesh mesh;
    const uint32_t fan[] = {0, 1, 2, 0, 2, 3};
    std::ranges::fill(mesh.WriteVertices(4), Vector3(1, 0, 0));
    mesh.SetTriangles(fan);
    const Vector3* storage = mesh.vertices().data();
    uint64_t version = mesh.version();
    for (int frame = 0; frame < 3; ++frame) {
        // Asking for the span is what raises the version, as a write through it goes unseen by the
        // mesh. Ask again each frame and do not keep an old span.
        const std::span<Vector3> vertices = mesh.WriteVertices(4);
        vertices[3] = Vector3(0, 0, static_cast<float>(frame));
        EXPECT_GT(mesh.version(), version) << "the renderer must upload the new shape";
        version = mesh.version();
    }
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_EQ(mesh.vertices()[3], Vector3(0, 0, 2));
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_EQ(mesh.WriteUVs(4).size(), 4u);

    // The fan names vertex 3, which a mesh of three no longer has, so the triangles are dropped.
    mesh.WriteVertices(3);
    EXPECT_TRUE(mesh.triangles().empty()) << "vertex 3 is gone";
    mesh.WriteVertices(4);
    // Set anew so that SetVertices, the other way to shrink a mesh, is tested with triangles in
    // place.
    mesh.SetTriangles(fan);
    const Vector3 three[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.SetVertices(three);
    EXPECT_TRUE(mesh.triangles().empty());
    mesh.RecalculateNormals();  // would reach past the vertices if the triangles had stayed
    // There is one normal per vertex even with no triangles left.
    EXPECT_EQ(mesh.normals().size(), 3u);
}

TEST_F(MeshTest, NormalsOfAFanSeenFromAbovePointUp) {
    Mesh mesh;
    const Vector3 v[] = {{0, 0, 0}, {-1, 0, 1}, {0, 0, 1.4f}, {1, 0, 1}};  // apex, then left to right
    // For the first triangle the cross product of its edges is (0, 1.4, 0), so this order faces
    // up; swapping two indices would turn it down.
    const uint32_t t[] = {0, 1, 2, 0, 2, 3};
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(n.y, 1, 1e-5f);
}

TEST_F(MeshTest, PrimitivesAreSharedAndUnitSized) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Capsule);
    b->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Capsule);
    // Compares addresses: both filters must hold the very same mesh, not two equal ones.
    EXPECT_EQ(a->GetComponent<MeshFilter>()->mesh(), b->GetComponent<MeshFilter>()->mesh());
    struct Case {
        PrimitiveType type;
        Vector3 extent;
    };
    for (Case c : {Case{PrimitiveType::Box, {0.5f, 0.5f, 0.5f}}, Case{PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                   Case{PrimitiveType::Cylinder, {0.5f, 1, 0.5f}}, Case{PrimitiveType::Capsule, {0.5f, 1, 0.5f}}}) {
        Vector3 hi{0, 0, 0};
        // Collects the largest distance from the centre on each axis, which is half the size: 0.5
        // for a box one unit wide, 1 for a capsule two units tall.
        for (const Vector3& v : PrimitiveMesh(c.type).vertices()) hi = glm::max(hi, glm::abs(v));
        EXPECT_NEAR(glm::length(hi - c.extent), 0, 1e-4f) << EnumName(c.type);
        EXPECT_EQ(PrimitiveMesh(c.type).normals().size(), PrimitiveMesh(c.type).vertexCount());
    }
}

// The renderer culls back faces, so every triangle must wind the way its normals face.
TEST_F(MeshTest, EveryPrimitiveTriangleWindsTowardItsNormals) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                               PrimitiveType::Capsule, PrimitiveType::Quad}) {
        const Mesh& m = PrimitiveMesh(type);
        const auto& t = m.triangles();
        int wrong = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = m.vertices()[t[i]], b = m.vertices()[t[i + 1]], c = m.vertices()[t[i + 2]];
            const Vector3 normal = m.normals()[t[i]] + m.normals()[t[i + 1]] + m.normals()[t[i + 2]];
            // The cross product gives the side the winding faces, and the sum of the corner
            // normals the side it should face. A triangle without area yields 0 and counts as
            // wrong too.
            if (glm::dot(glm::cross(b - a, c - a), normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << EnumName(type) << " of " << t.size() / 3 << " triangles";
    }
}

TEST_F(MeshTest, RendererCopiesItsMaterialOnFirstWrite) {
    Material shared(ShaderKind::Lit);
    shared.SetColor(Material::kShadowColor, {0.2f, 0.2f, 0.2f, 1});
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(&shared);
    rb->SetSharedMaterial(&shared);
    EXPECT_EQ(&ra->drawnMaterial(), &shared);

    // The first call to material() makes the copy; from then on this renderer draws with it while
    // the other keeps the shared one.
    ra->material().SetColor(Material::kShadowColor, {1, 0, 0, 1});
    // Read by name to show that kShadowColor and "_SColor" lead to the same property.
    EXPECT_EQ(ra->material().GetColor("_SColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared.GetColor("_SColor"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(&rb->drawnMaterial(), &shared);
    EXPECT_NE(&ra->drawnMaterial(), &shared);
    EXPECT_EQ(&ra->material(), &ra->material());  // one copy, not one per access
    EXPECT_FALSE(shared.HasProperty("_Glow"));
    // A colour that was not set reads as white, so HasProperty is needed to tell it from a white
    // that was set.
    EXPECT_EQ(shared.GetColor("_Glow"), (Color{1, 1, 1, 1}));
}

}  // namespace
