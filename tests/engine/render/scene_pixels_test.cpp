/*
 * Renders small scenes into a 96x64 context and judges them by single pixels read back. The
 * fixture gives each test a camera at z = -5 and one light; the test then adds its meshes and
 * changes materials or transforms. Nothing is sampled until Step has run a frame, so each change
 * needs its own Step before the next Pixel call. Expected colours are either worked out exactly
 * and compared with Near, or bounded by thresholds where lighting and blending leave some play.
 */
#include <gtest/gtest.h>

#include "GLFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "engine/render/RenderStats.h"

using namespace Engine;
using Test::Near;

namespace {

class ScenePixels : public Test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // This size fixes the coordinates used below: (48, 32) is the centre, and (2, 2) and (93,
        // 61) lie two pixels in from opposite corners.
        OpenContext(96, 64);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -5});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetForward({0, 0, 1});  // shines along +z, onto the faces the camera sees
        sun->AddComponent<Light>();
    }
    // Returns the renderer because tests go on to change its material or transform. The object is
    // named "Box" whatever primitive it holds, so a test with several should keep the returned
    // pointer instead of searching by name.
    MeshRenderer* Box(Vector3 position, Color color, ShaderKind shader = ShaderKind::Lit,
                      PrimitiveType type = PrimitiveType::Box) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->SetPrimitive(type);
        auto* r = go->AddComponent<MeshRenderer>();
        r->material().SetShader(shader);
        r->material().SetColor(color);
        return r;
    }
    static constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};
    // Not owned: the component belongs to the camera object that SetUp creates afresh for each
    // test.
    Camera* camera = nullptr;
};

TEST_F(ScenePixels, RedBoxInTheCentreOverTheClearColour) {
    Box({0, 0, 0}, {1, 0, 0, 1});
    Step(0.02f);
    const Color centre = Pixel(48, 32);
    EXPECT_GT(centre.r, 0.9f) << testing::PrintToString(centre);
    // The clear colour has 0.2 green and 0.3 blue, so these limits also catch any background mixed
    // into the box.
    EXPECT_LT(centre.g, 0.05f) << testing::PrintToString(centre);
    EXPECT_LT(centre.b, 0.05f) << testing::PrintToString(centre);
    EXPECT_TRUE(Near(Pixel(2, 2), kBackground)) << testing::PrintToString(Pixel(2, 2));
    EXPECT_TRUE(Near(Pixel(93, 61), kBackground)) << testing::PrintToString(Pixel(93, 61));
}

TEST_F(ScenePixels, LitFaceTurnedFromTheLightShowsAmbientTimesShadowColour) {
    MeshRenderer* r = Box({0, 0, 0}, {1, 1, 1, 1});
    r->transform().SetEulerAngles({0, 180, 0});
    GameObject::Find("Sun")->transform().SetForward({0, 0, -1});  // lights the far side only
    RenderSettings::ambientLight() = {0.5f, 0.5f, 0.5f, 1};
    r->material().SetColor(Material::kShadowColor, {1, 0, 0, 1});
    Step(0.02f);
    // White times ambient 0.5 times the shadow colour (1, 0, 0) leaves (0.5, 0, 0). Direct light
    // reaching this face would push red above that.
    EXPECT_TRUE(Near(Pixel(48, 32), {0.5f, 0, 0, 1})) << testing::PrintToString(Pixel(48, 32));
}

// Back faces are culled; a negative scale turns a mesh's triangles around, and it must still show
// its outside, drawn on its own and merged into a static batch.
TEST_F(ScenePixels, AMirroredMeshShowsItsLitOutsideDrawnAloneAndMerged) {
    // The first scale is the control. One negative axis reverses the winding, and so do three,
    // since (-1)(-1)(-1) = -1; two would cancel out.
    for (const Vector3 scale : {Vector3{1, 1, 1}, Vector3{-1, 1, 1}, Vector3{-1, -1, -1}}) {
        // A sphere looks the same under all three scales, so one centre pixel and one threshold
        // serve every pass.
        MeshRenderer* r = Box({0, 0, 0}, {1, 1, 1, 1}, ShaderKind::Lit, PrimitiveType::Sphere);
        r->transform().SetLocalScale(scale * 2.f);
        RenderSettings::ambientLight() = {0.2f, 0.2f, 0.2f, 1};
        for (const bool merged : {false, true}) {
            // The unmerged pass has to come first, while the sphere is new; batching needs it to
            // stay put for settleFrames. Reading that default here, with two frames to spare,
            // keeps the test in step if the number changes.
            Step(0.02f, merged ? DrawRecord{}.settleFrames + 2 : 1);
            // Proves that the pixel below came from the intended drawing path; otherwise both
            // passes could quietly test the same one.
            EXPECT_EQ(RenderStats::Last().staticBatches, merged ? 1 : 0);
            // Lit head on: the near side. The far side seen from within would be ambient only.
            EXPECT_GT(Pixel(48, 32).r, 0.9f)
                << "scale " << scale.x << " " << scale.y << " " << scale.z << (merged ? " merged " : " alone ")
                << testing::PrintToString(Pixel(48, 32));
        }
        // The extra frame lets the sphere go before the next scale puts another in the same place.
        Destroy(&r->gameObject());
        Step(0.02f);
    }
}

TEST_F(ScenePixels, TransparentMeshBlendsOverWhatIsBehind) {
    Box({0, 0, 2}, {0, 0, 1, 1});
    Box({0, 0, 0}, {1, 1, 1, 0.5f}, ShaderKind::UnlitTransparent, PrimitiveType::Quad);
    Step(0.02f);
    const Color mix = Pixel(48, 32);
    EXPECT_NEAR(mix.r, 0.5f, 0.05f) << testing::PrintToString(mix);
    EXPECT_NEAR(mix.g, 0.5f, 0.05f) << testing::PrintToString(mix);
    // Half white over full blue gives 0.5 + 0.5 * 1 = 1. Over the bare background it would be 0.5
    // + 0.5 * 0.3 = 0.65, so this limit is what proves the box shows through.
    EXPECT_GT(mix.b, 0.7f) << testing::PrintToString(mix);
}

TEST_F(ScenePixels, MeshRebuiltEachFrameShowsItsLatestShape) {
    GameObject* go = GameObject::Create("Fan");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* r = go->AddComponent<MeshRenderer>();
    r->material().SetShader(ShaderKind::UnlitTransparent);
    r->material().SetColor({0, 1, 0, 1});
    // Both shapes go into this one mesh, so the second frame passes only if the renderer notices
    // that its contents changed.
    Mesh& mesh = filter->ownMesh();
    auto build = [&](float x0, float x1) {  // a quad facing the camera between x0 and x1
        const Vector3 v[] = {{x0, -1, 0}, {x0, 1, 0}, {x1, 1, 0}, {x1, -1, 0}};
        const uint32_t t[] = {0, 1, 2, 0, 2, 3};
        mesh.Clear();
        // Vertices go in before the triangles that index them. Both triangles share the edge from
        // 0 to 2 and have the same winding, so they face the same way.
        mesh.SetVertices(v);
        mesh.SetTriangles(t);
    };
    // This quad stops at x = -1 and misses the centre; the next one spans it. A stale first shape
    // would leave the background in the second sample.
    build(-3, -1);
    Step(0.02f);
    EXPECT_TRUE(Near(Pixel(48, 32), kBackground)) << testing::PrintToString(Pixel(48, 32));
    build(-1, 1);
    Step(0.02f);
    EXPECT_TRUE(Near(Pixel(48, 32), {0, 1, 0, 1})) << testing::PrintToString(Pixel(48, 32));
}

TEST_F(ScenePixels, ParticlesAndTrailsDrawAndBlobShadowsDarkenTheGround) {
    camera->transform().SetPosition({0, 5, 0});
    camera->transform().SetEulerAngles({90, 0, 0});  // looking straight down
    GameObject::Find("Sun")->transform().SetEulerAngles({90, 0, 0});
    // A unit box centred at y = -0.5 has its top at y = 0, the height at which the shadow is
    // sampled below.
    MeshRenderer* ground = Box({0, -0.5f, 0}, {1, 1, 1, 1});
    ground->transform().SetLocalScale({20, 1, 20});
    GameObject* blob = GameObject::Create("Blob");
    blob->transform().SetPosition({-1.5f, 1, 0});
    blob->AddComponent<BlobShadow>()->opacity = 1;
    GameObject* emitter = GameObject::Create("Emitter");
    emitter->transform().SetPosition({1.5f, 1, 0});
    auto* ps = emitter->AddComponent<ParticleSystem>();
    // No steady rate, no speed and one burst of one particle at time 0: exactly one particle,
    // still at the emitter when the frame is drawn.
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->startColor = {1, 0, 1, 1};
    ps->bursts = {{0, 1}};
    Step(0.02f);
    ASSERT_EQ(ps->particleCount(), 1);
    // The shadow is looked up on the ground and the particle at its own height of 1; under
    // perspective the two heights land on different pixels.
    const Vector3 shadowAt = camera->WorldToScreenPoint({-1.5f, 0, 0});
    const Vector3 particleAt = camera->WorldToScreenPoint({1.5f, 1, 0});
    const Color shadow = Pixel(static_cast<int>(shadowAt.x), static_cast<int>(shadowAt.y));
    const Color particle = Pixel(static_cast<int>(particleAt.x), static_cast<int>(particleAt.y));
    // Bare ground near the edge of the picture, clear of both objects. Measuring the shadow
    // against it keeps the check independent of the light's strength.
    const Color lit = Pixel(48, 60);
    EXPECT_LT(shadow.r, lit.r * 0.5f) << testing::PrintToString(shadow) << " vs " << testing::PrintToString(lit);
    EXPECT_GT(particle.r, 0.8f) << testing::PrintToString(particle);
    // Green is the telling channel: the white ground is also high in red and blue, so only low
    // green shows that the magenta particle is there.
    EXPECT_LT(particle.g, 0.3f) << testing::PrintToString(particle);
    EXPECT_GT(particle.b, 0.8f) << testing::PrintToString(particle);
}

}  // namespace
