/*
 * Renders UI through a real GL context of 200 by 300 pixels and reads single pixels back. Each
 * test builds elements, steps one frame so that they are drawn, and samples points inside and just
 * outside the expected shapes. The camera clears to opaque black, so blended colours can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/GLFixture.h"

using namespace Engine;
using Test::Near;

namespace {

class UIPixels : public Test::GLFixture, public Test::UIBuilder {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The context has to exist before the frame is drawn, and its size fixes the pixel
        // coordinates used in the tests.
        OpenContext(200, 300);
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        canvas = MakeCanvas("Canvas");
    }
    static constexpr Color kBackground{0, 0, 0, 1};
    Canvas* canvas = nullptr;
};

TEST_F(UIPixels, PanelDrawsAtItsAnchoredCornerOverTheScene) {
    auto* panel = Element("Panel", *canvas, {1, 1}, {-10, -10}, {60, 40});  // top-right corner
    panel->color = {1, 0, 0, 1};
    Step(0.02f);
    // The panel spans x 130 to 190 and y 250 to 290, so this samples its centre.
    EXPECT_TRUE(Near(Pixel(200 - 10 - 30, 300 - 10 - 20), {1, 0, 0, 1})) << testing::PrintToString(Pixel(160, 270));
    EXPECT_TRUE(Near(Pixel(200 - 5, 300 - 5), kBackground));  // the margin
    EXPECT_TRUE(Near(Pixel(100, 150), kBackground));
    EXPECT_TRUE(Near(Pixel(200 - 75, 300 - 30), kBackground));  // just left of the panel
}

TEST_F(UIPixels, GroupAlphaFillAndSortOrderShowInThePixels) {
    auto* left = Element("Half", *canvas, {0, 0}, {0, 0}, {200, 100});
    left->color = {0, 0, 1, 1};
    left->type = ImageType::Filled;
    left->fillAmount = 0.5f;  // horizontal from the left
    Canvas* top = MakeCanvas("Top", 1);
    auto* veil = Element("Veil", *top, {0, 0}, {0, 0}, {200, 100});
    veil->color = {1, 1, 1, 1};
    veil->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Step(0.02f);
    // The half-transparent white veil covers the blue half: 0.5 * 1 + 0.5 * 0 for red and green,
    // and 1 for blue. At x = 150 the fill has ended, so the same veil over black gives grey.
    EXPECT_TRUE(Near(Pixel(50, 50), {0.5f, 0.5f, 1, 1})) << testing::PrintToString(Pixel(50, 50));
    EXPECT_TRUE(Near(Pixel(150, 50), {0.5f, 0.5f, 0.5f, 1})) << testing::PrintToString(Pixel(150, 50));
}

TEST_F(UIPixels, ACutOutPunchesAHoleInTheCoveringPanel) {
    auto* cover = Element("Cover", *canvas, {0.5f, 0.5f}, {0, 0}, {200, 300});
    cover->color = {1, 1, 1, 1};
    auto* hole = Element<CutoutImage>("Hole", *cover, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // The circle has radius 40. The point 36 pixels away on both axes is about 51 from the centre,
    // outside the circle but still inside the 80 pixel square, so the cover must show there.
    hole->shape = ImageShape::Circle;
    Step(0.02f);
    EXPECT_TRUE(Near(Pixel(100, 150), kBackground)) << testing::PrintToString(Pixel(100, 150));
    EXPECT_TRUE(Near(Pixel(100 - 36, 150 - 36), {1, 1, 1, 1}));  // inside the hole's square, outside its circle
    EXPECT_TRUE(Near(Pixel(10, 10), {1, 1, 1, 1}));
}

TEST_F(UIPixels, TextDrawsGlyphsInItsColour) {
    auto* text = Element<Text>("Label", *canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    text->SetText("IIII");
    text->fontSize = 80;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0, 1, 0, 1};
    Step(0.02f);
    int green = 0;
    // Scans 100 pixels through the middle of the text. The 0.8 limit leaves out faint edge pixels;
    // missing text would count 0 and a solid block 100, and both fall outside the accepted range.
    for (int x = 50; x < 150; ++x) green += Pixel(x, 150).g > 0.8f ? 1 : 0;
    EXPECT_GT(green, 20);
    EXPECT_LT(green, 90);  // strokes and gaps
}

}  // namespace
