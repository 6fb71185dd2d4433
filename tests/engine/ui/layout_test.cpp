/*
 * Checks placement in three stages: the scale factor of a canvas, the screen rect that anchors,
 * pivot, position and size give, and nested elements under scale and rotation. Screen coordinates
 * are pixels with y growing upwards. Rects are read straight after a field is written, with no
 * frame between, so the layout has to be current on demand.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace Engine;

namespace {

class LayoutTest : public Test::EngineFixture, public Test::UIBuilder {};

TEST_F(LayoutTest, ScalerBlendsWidthAndHeightFitInLogSpace) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // Match 0 takes the width ratio, 1 the height ratio, and values between blend their
    // logarithms. For 1080x2400 the ratios are 1 and 2400 / 1920 = 1.25, so halfway is sqrt(1.25),
    // about 1.118, where a plain average would give 1.125.
    const Case cases[] = {
        {1080, 1920, 0, 1}, {540, 960, 0, 0.5f},        {540, 960, 1, 0.5f},
        {1080, 2400, 0, 1}, {1080, 2400, 1, 1.25f},     {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1440, 1920, 1, 1}, {1440, 1920, 0, 4.f / 3.f},
    };
    // ScaleFor gets the screen size as arguments, so a scaler on the stack, without a canvas, is
    // enough.
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(static_cast<float>(c.w), static_cast<float>(c.h)), c.scale, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the size passed in has no effect on the result.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.constantScaleFactor = 2;
    EXPECT_EQ(scaler.ScaleFor(100, 100), 2);
}

TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRectOnScreen) {
    Screen::SetSize(1080, 2400);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;  // scale 1: canvas units are pixels
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // screen pixels
    };
    // The size is the anchor span plus sizeDelta, and the pivot point lies at the anchor plus the
    // position. Top-right corner: x = 1080 - 10 - 100 = 970, y = 2400 - 20 - 50 = 2330. Stretched:
    // width 1080 - 40 = 1040, which a centred pivot splits into margins of 20.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},                       // bottom-left corner
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 2330, 100, 50}},                  // top-right corner
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 1150, 200, 100}},  // centred
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 2300}},  // stretched with margins
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 200}, {0, 2170, 1080, 200}},      // a top bar
        {{0.25f, 0}, {0.75f, 0}, {0, 0}, {0, 0}, {0, 80}, {270, 0, 540, 80}},       // stretched along x only
    };
    for (const Case& c : cases) {
        // Element gives both anchors the same value, so it only supplies a blank here; the
        // stretched cases need the fields set one by one.
        auto* img = Element("E", *canvas, {0, 0}, {0, 0}, {0, 0});
        RectTransform* rt = img->rectTransform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        const Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-2f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-2f);
        Destroy(&img->gameObject());
        Step(0.02f);
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectAndScaleWithTheCanvas) {
    Screen::SetSize(540, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    // Width and height both give 0.5 here, so the match setting makes no difference.
    canvas->gameObject().AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};  // scale 0.5
    auto* panel = Element("Panel", *canvas, {1, 1}, {-20, -20}, {400, 300});
    auto* child = Element("Child", *panel, {0, 0}, {10, 10}, {100, 100});
    const Rect p = panel->rectTransform()->screenRect();
    // At half scale the margin of 20 units is 10 pixels and the width of 400 is 200, which puts
    // the left edge at 330.
    EXPECT_NEAR(p.x, 540 - 10 - 200, 1e-3f);
    EXPECT_NEAR(p.yMax(), 960 - 10, 1e-3f);
    const Rect c = child->rectTransform()->screenRect();
    EXPECT_NEAR(c.x, p.x + 5, 1e-3f);
    EXPECT_NEAR(c.y, p.y + 5, 1e-3f);
    EXPECT_NEAR(c.width, 50, 1e-3f);
    // Rotation and scale apply about the pivot.
    child->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(child->rectTransform()->screenRect().width, 100, 1e-3f);
    // The pivot is the lower left corner, so doubling the size leaves the left edge where it was.
    EXPECT_NEAR(child->rectTransform()->screenRect().x, p.x + 5, 1e-3f);
    child->rectTransform()->pivot = {0.5f, 0.5f};
    child->transform().SetLocalScale({1, 1, 1});
    child->transform().SetLocalEulerAngles({0, 0, 90});
    Vector2 local;
    // The local origin is the pivot, now the middle of the element, so the quarter turn leaves
    // this point in place.
    const Vector2 centre = child->rectTransform()->LocalToScreen({0, 0});
    // 20 pixels up are 40 canvas units at scale 0.5.
    ASSERT_TRUE(child->rectTransform()->ScreenToLocal(centre + Vector2{0, 20}, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);  // screen up is the element's local +x after a quarter turn
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
