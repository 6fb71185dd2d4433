/*
 * Draws seven red boxes under one shared material and checks both the counts in RenderStats and
 * the pixels left in the back buffer. Renderers that stay put long enough are merged into a static
 * batch, while those that keep moving share an instanced draw. Tests call Settle to reach the
 * merged state, change some renderers, step a frame and look again. Reading pixels beside the
 * counts catches a batch that is counted correctly but still shows the old scene.
 */
#include <gtest/gtest.h>

#include "GLFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "engine/render/RenderStats.h"

using namespace Engine;
using Test::Near;

namespace {

// Differs from kRed by far more than the tolerance of Near in red, green and blue, so a missing
// box cannot pass for a drawn one.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};

// A row of small boxes under one shared material, seen from the front, lit head on.
class Batching : public Test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // A skip in OpenContext returns from that function alone, so the scene below is still
        // built before the test body is passed over.
        OpenContext(96, 64);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetForward({0, 0, 1});
        sun->AddComponent<Light>();
        shared.SetColor(kRed);
        // Centres lie at x = -6, -4, ... 6. The boxes are one unit wide, which leaves a gap of one
        // unit; x = -5 is the middle of the first gap.
        for (int i = 0; i < kBoxes; ++i) boxes.push_back(Box({static_cast<float>(i) * 2.f - 6.f, 0, 0}));
    }
    MeshRenderer* Box(Vector3 position) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Box);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(&shared);
        return r;
    }
    // Projects with the camera as it is now but reads the last drawn frame, so step a frame after
    // a change before asking.
    Color At(const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The count comes from a default DrawRecord, so the tests follow a change of the settle time;
    // two frames are added as a margin.
    void Settle() { Step(0.02f, DrawRecord{}.settleFrames + 2); }

    static constexpr int kBoxes = 7;
    // The boxes draw with this very object, so it must outlive them; as a member it lasts through
    // TearDown.
    Material shared{ShaderKind::Lit};
    Camera* camera = nullptr;
    std::vector<MeshRenderer*> boxes;
};

TEST_F(Batching, RenderersThatStayPutDrawAsOneMergedBufferPerMaterial) {
    Step(0.02f);
    EXPECT_EQ(RenderStats::Last().staticBatches, 0) << "nothing merges before it has stayed put";
    EXPECT_EQ(RenderStats::Last().instancedRenderers, kBoxes);
    Settle();
    const RenderStats& stats = RenderStats::Last();
    EXPECT_EQ(stats.staticBatches, 1);
    EXPECT_EQ(stats.staticRenderers, kBoxes);
    EXPECT_EQ(stats.instancedDraws, 0);
    for (MeshRenderer* r : boxes)
        EXPECT_TRUE(Near(At(r->transform().position()), kRed)) << testing::PrintToString(At(r->transform().position()));
    EXPECT_TRUE(Near(At({-5.f, 0, 0}), kBackground)) << "between boxes";
}

// Whatever changes about a merged renderer shows on the frame it changes.
TEST_F(Batching, AMergedRendererThatChangesLeavesItsBatchOnTheSameFrame) {
    struct Case {
        const char* what;
        void (*change)(MeshRenderer&);
        // When false, the old place must show the background and colour is not looked at.
        bool visibleAtOldPlace;
        Color colour;
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& r) {
             r.transform().SetPosition({0, 2, 0});
         },
         false, kRed},
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false, kBackground},
        {"deactivated", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false, kBackground},
        {"own colour",
         [](MeshRenderer& r) {
             // material() gives this renderer a copy of its own, so the boxes still on the shared
             // material stay red.
             r.material().SetColor({0, 1, 0, 1});
         },
         true,
         {0, 1, 0, 1}},
        {"other mesh",
         [](MeshRenderer& r) { r.gameObject().GetComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Quad); }, true,
         kRed},
    };
    Settle();
    // Changes pile up, one new box per case, and the inner loop checks that the untouched boxes
    // are still drawn.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        MeshRenderer& r = *boxes[i];
        const Vector3 old = r.transform().position();
        cases[i].change(r);
        Step(0.02f);
        EXPECT_TRUE(Near(At(old), cases[i].visibleAtOldPlace ? cases[i].colour : kBackground))
            << testing::PrintToString(At(old));
        if (i == 0) {
            EXPECT_TRUE(Near(At({0, 2, 0}), kRed)) << "at its new place: " << testing::PrintToString(At({0, 2, 0}));
        }
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(Near(At(boxes[j]->transform().position()), kRed)) << "box " << j;
    }
    // 7 - 5 = 2 remain merged. The changed boxes must not have merged again in the few frames
    // since.
    EXPECT_EQ(RenderStats::Last().staticRenderers, kBoxes - static_cast<int>(std::size(cases)));
}

TEST_F(Batching, ARendererThatKeepsMovingIsDrawnInstancedAndTakesLongerToMergeEachTime) {
    Settle();
    MeshRenderer& r = *boxes[0];
    r.transform().SetPosition({-6.f, 1, 0});
    Step(0.02f);
    EXPECT_EQ(RenderStats::Last().staticRenderers, kBoxes - 1);
    Settle();
    EXPECT_EQ(RenderStats::Last().staticRenderers, kBoxes - 1) << "needs twice the settle time now";
    // Two calls give 2 × (settleFrames + 2) frames, which covers the doubled wait that one call
    // falls short of.
    Settle();
    EXPECT_EQ(RenderStats::Last().staticRenderers, kBoxes);
    EXPECT_TRUE(Near(At({-6.f, 1, 0}), kRed));
}

TEST_F(Batching, MovingRenderersOfOneMeshAndMaterialShareOneInstancedDraw) {
    for (int frame = 0; frame < 5; ++frame) {
        // Down on even frames and up on odd ones: no box rests for a frame, yet the row ends just
        // 0.1 lower.
        for (MeshRenderer* r : boxes) r->transform().Translate({0, frame % 2 ? 0.1f : -0.1f, 0});
        Step(0.02f);
    }
    const RenderStats& stats = RenderStats::Last();
    EXPECT_EQ(stats.staticBatches, 0);
    EXPECT_EQ(stats.instancedDraws, 1);
    EXPECT_EQ(stats.instancedRenderers, kBoxes);
    for (MeshRenderer* r : boxes) EXPECT_TRUE(Near(At(r->transform().position()), kRed));
}

}  // namespace
