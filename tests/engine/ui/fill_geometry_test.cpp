/*
 * Measures the mesh an Image builds by its total area and bounding box instead of comparing single
 * vertices. Images are made on the stack and handed a rect directly, so no canvas or engine
 * fixture is needed. Area and bounds work together: the area shows how much is filled, the bounds
 * show on which side.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"

using namespace Engine;

namespace {

struct Bounds {
    // Starts inside out so that the first vertex replaces both corners. Without vertices lo stays
    // above hi.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
Bounds BoundsOf(const UIGeometry& g) {
    Bounds b;
    for (auto& v : g.vertices) {
        b.lo = glm::min(b.lo, v.position);
        b.hi = glm::max(b.hi, v.position);
    }
    return b;
}

TEST(FillGeometry, FilledAreaIsTheFillAmountOfTheRectFromTheOrigin) {
    // Centred on the origin, from -50 to 50 by -20 to 20. A quarter filled from the left thus ends
    // at -50 + 25 = -25.
    const Rect r{-50, -20, 100, 40};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 lo, hi;  // expected bounds
    };
    // A quarter turn that starts at the middle of a side covers one quadrant, 1000 of the 4000
    // units. Three quarters touch all four sides, so in the last case only the area tells the
    // result from a full fill.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {-50, -20}, {-25, 20}},
        {FillMethod::Horizontal, 1, 0.25f, {25, -20}, {50, 20}},
        {FillMethod::Vertical, 0, 0.5f, {-50, -20}, {50, 0}},
        {FillMethod::Vertical, 1, 0.75f, {-50, -10}, {50, 20}},
        {FillMethod::Radial360, 0, 0.25f, {-50, -20}, {0, 0}},  // from the bottom, clockwise to the left
        {FillMethod::Radial360, 2, 0.25f, {0, 0}, {50, 20}},    // from the top to the right
        {FillMethod::Radial360, 1, 0.5f, {-50, -20}, {50, 0}},  // from the right round the bottom
        {FillMethod::Radial360, 3, 0.75f, {-50, -20}, {50, 20}},
    };
    for (const Case& c : cases) {
        Image img;
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        UIGeometry g;
        img.BuildGeometry(g, r);
        const std::string label = std::string(EnumName(c.method)) + " origin " + std::to_string(c.origin);
        EXPECT_NEAR(g.Area(), c.amount * r.width * r.height, 1e-2f) << label;
        const Bounds b = BoundsOf(g);
        EXPECT_NEAR(glm::length(b.lo - c.lo), 0, 1e-3f) << label;
        EXPECT_NEAR(glm::length(b.hi - c.hi), 0, 1e-3f) << label;
    }
}

TEST(FillGeometry, CounterClockwiseRadialMirrorsAndAmountsAreClamped) {
    const Rect r{0, 0, 100, 100};
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    // Turning the other way from the bottom fills the lower right quadrant, x from 50 to 100 and y
    // from 0 to 50.
    img.fillClockwise = false;
    img.fillAmount = 0.25f;
    UIGeometry g;
    img.BuildGeometry(g, r);
    const Bounds b = BoundsOf(g);
    EXPECT_NEAR(b.lo.x, 50, 1e-3f);  // from the bottom towards the right
    EXPECT_NEAR(b.hi.y, 50, 1e-3f);

    for (float amount : {-0.5f, 0.f}) {
        // The geometry is reused, so the previous triangles are dropped before the next amount is
        // measured.
        g.Clear();
        img.fillAmount = amount;
        img.BuildGeometry(g, r);
        EXPECT_TRUE(g.indices.empty());
    }
    g.Clear();
    // Limited to 1, which gives an area of 10000 and not 14000.
    img.fillAmount = 1.4f;
    img.BuildGeometry(g, r);
    EXPECT_NEAR(g.Area(), 100 * 100, 1e-2f);
}

TEST(FillGeometry, SimpleImagesIgnoreTheFillAndCarryTheirShape) {
    Image img;
    // The type is left at its default, so this amount must not shrink the area to 400.
    img.fillAmount = 0.1f;
    img.shape = ImageShape::Rounded;
    img.cornerRadius = 80;  // more than half the height: limited to it
    img.color = {1, 0, 0, 0.5f};
    UIGeometry g;
    img.BuildGeometry(g, {0, 0, 100, 40});
    // Rounding removes no area from the mesh: the quad stays whole and the radius travels with
    // each vertex.
    EXPECT_NEAR(g.Area(), 4000, 1e-2f);
    for (auto& v : g.vertices) {
        // The radius of 80 is cut to half the height, 40 / 2 = 20.
        EXPECT_EQ(v.shape.z, 20);
        EXPECT_EQ(v.color, (Color{1, 0, 0, 0.5f}));
    }
}

}  // namespace
