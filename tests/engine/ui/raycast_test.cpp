/*
 * Checks which UI elements a screen point hits and in what order, by comparing the names that
 * EventSystem::RaycastAll returns with a written list. The elements are mostly centred squares on
 * a 400 by 400 screen, so a point is inside or outside by simple distance from {200, 200}. Canvas
 * order, hierarchy, active state, shapes, canvas groups and cut-outs each change the list.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace Engine;

namespace {

class RaycastTest : public Test::EngineFixture, public Test::UIBuilder {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(400, 400);
    }
    // Keeps the order of the results, so the comparisons check the stacking as well as the hits.
    std::vector<std::string> HitNames(Vector2 at) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(at, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.gameObject->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, EveryHitTopmostFirstByCanvasOrderThenHierarchy) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    auto* back = Element("Back", *low, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Element("Front", *low, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Element("Inner", *back, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Element("Popup", *high, {0.5f, 0.5f}, {50, 50}, {100, 100});
    // Front was created after Back, so it lies above Back and also above Back's child Inner. Popup
    // spans 200 to 300, so the point is exactly on its corner, which counts as a hit.
    EXPECT_EQ(HitNames({200, 200}), (Names{"Popup", "Front", "Inner", "Back"}));
    // Inner starts at 100 but Front at 150, so Front is missed here.
    EXPECT_EQ(HitNames({110, 110}), (Names{"Inner", "Back"}));
    EXPECT_EQ(HitNames({10, 10}), Names{});
    high->sortOrder = -1;
    EXPECT_EQ(HitNames({200, 200}), (Names{"Front", "Inner", "Back", "Popup"}));
}

TEST_F(RaycastTest, TargetsOffInactiveObjectsAndShapesAreSkipped) {
    Canvas* c = MakeCanvas("C");
    auto* a = Element("A", *c, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* b = Element("B", *c, {0.5f, 0.5f}, {0, 0}, {200, 200});
    b->raycastTarget = false;
    EXPECT_EQ(HitNames({200, 200}), Names{"A"});
    a->gameObject().SetActive(false);
    EXPECT_EQ(HitNames({200, 200}), Names{});
    b->raycastTarget = true;
    b->shape = ImageShape::Circle;
    EXPECT_EQ(HitNames({200, 200}), Names{"B"});
    // The circle has radius 100 and this point is about 134 from its centre.
    EXPECT_EQ(HitNames({105, 105}), Names{});  // inside the square, outside the circle
}

TEST_F(RaycastTest, CanvasGroupsBlockOrLetPointersThroughTheirSubtree) {
    Canvas* c = MakeCanvas("C");
    Element("Under", *c, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* overlay = Element("Overlay", *c, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Element("Badge", *overlay, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames({200, 200}), (Names{"Badge", "Overlay", "Under"}));
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({200, 200}), Names{"Under"});
    // A nested group cannot turn blocking back on; one that ignores its parents can.
    auto* inner = GameObject::Find("Badge")->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames({200, 200}), Names{"Under"});
    inner->ignoreParentGroups = true;
    // Overlay stays out of the list because its own group still lets pointers through; ignoring
    // the parents frees Badge alone.
    EXPECT_EQ(HitNames({200, 200}), (Names{"Badge", "Under"}));
    group->blocksRaycasts = true;
    group->alpha = 0.5f;
    inner->ignoreParentGroups = false;
    inner->alpha = 0.5f;
    // With parents counted again, the group alphas multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::On(*GameObject::Find("Badge")).alpha, 0.25f);
}

TEST_F(RaycastTest, ACutOutLetsPointersThroughItsHole) {
    Canvas* c = MakeCanvas("C");
    Element("Scene", *c, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* cover = Element("Cover", *c, {0.5f, 0.5f}, {0, 0}, {400, 400});
    Element<CutoutImage>("Hole", *cover, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The hole spans 150 to 250. Inside it neither Cover nor the hole itself is reported, so the
    // pointer reaches Scene.
    EXPECT_EQ(HitNames({200, 200}), Names{"Scene"});
    EXPECT_EQ(HitNames({20, 20}), (Names{"Cover", "Scene"}));
}

}  // namespace
