/*
 * Compares the CustomMath helpers with the standard library or with results worked out by hand.
 * Besides correct values it pins down sign conventions and error sizes: the cosine comes out
 * negated, and the cheap sine must stay inexact within a known band. Helpers that draw random
 * numbers run under a fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/utils/CustomMath.h"

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

TEST(CustomMathTest, ParabolicSineIsExactAtQuarterTurnsAndWithinSixHundredthsElsewhere) {
    for (int quarter = -7; quarter <= 7; ++quarter) {
        const float x = quarter * kPi / 2;
        EXPECT_NEAR(CustomMath::ApproximateSin(x), std::sin(x), 2e-5f) << quarter << " quarter turns";
        // The expected value is the negated cosine, so an angle of 0 gives -1.
        EXPECT_NEAR(CustomMath::ApproximateCos(x), -std::cos(x), 2e-5f) << quarter << " quarter turns";
    }
    float worst = 0;
    for (float x = -4 * kPi; x <= 4 * kPi; x += 0.001f)
        worst = std::max(worst, std::fabs(CustomMath::ApproximateSin(x) - std::sin(x)));
    EXPECT_LT(worst, 0.057f) << "negative angles too keep the sine's shape";
    // The lower bound matters too: a sine made more precise would fail here and show that the
    // curve has changed.
    EXPECT_GT(worst, 0.05f);
}

TEST(CustomMathTest, HorizontalVectorPlusAHalfTurnPointsAlongTheRay) {
    for (float degrees = -45; degrees <= 45; degrees += 5) {
        // The factor 0.017453292 turns degrees into radians. At 0 degrees the argument is a half
        // turn and the result is near (0, 0, 1); at 45 degrees it is near (-0.71, 0, 0.71).
        const Vector3 v = CustomMath::GetHorizontalVectorFromAngle((degrees + 180) * 0.017453292f);
        const float r = degrees * 0.017453292f;
        EXPECT_NEAR(v.x, -std::sin(r), 0.057f) << degrees;  // to the left for positive fan angles
        EXPECT_EQ(v.y, 0);
        EXPECT_NEAR(v.z, std::cos(r), 0.057f) << degrees;
    }
}

TEST(CustomMathTest, SmallHelpers) {
    // Whole turns give 0 and not 360, and several turns are taken off at once: -725 + 3 * 360 =
    // 355.
    const std::pair<float, float> angles[] = {{370, 10}, {360, 0}, {-10, 350}, {720, 0},
                                              {-360, 0}, {45, 45}, {-725, 355}};
    for (auto [in, out] : angles) EXPECT_NEAR(CustomMath::Clamp0360(in), out, 1e-3f) << in;
    EXPECT_EQ(CustomMath::ClampPlusMinus1(3), 1);
    EXPECT_EQ(CustomMath::ClampPlusMinus1(-3), -1);
    EXPECT_EQ(CustomMath::ClampPlusMinus1(0.25f), 0.25f);

    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    EXPECT_EQ(CustomMath::Bezier(p0, p1, p2, 0), p0);
    EXPECT_EQ(CustomMath::Bezier(p0, p1, p2, 1), p2);
    // Halfway the weights are 1/4, 1/2 and 1/4, so y = 2 / 2 = 1: the curve rises half as high as
    // its control point.
    EXPECT_EQ(CustomMath::Bezier(p0, p1, p2, 0.5f), Vector3(1, 1, 0));

    Engine::Random::InitState(3);
    int minus = 0, plus = 0;
    // About 100 of each sign are expected from 200 draws; a floor of 50 catches a lopsided draw
    // without demanding an even split.
    for (int i = 0; i < 200; ++i) {
        const float s = CustomMath::PlusMinusOne();
        ASSERT_TRUE(s == 1 || s == -1);
        (s < 0 ? minus : plus)++;
        const Vector2 r = CustomMath::Random({-1, 10}, {1, 20});
        ASSERT_TRUE(r.x >= -1 && r.x <= 1 && r.y >= 10 && r.y <= 20);
    }
    EXPECT_GT(minus, 50);
    EXPECT_GT(plus, 50);
}

TEST(CustomMathTest, ColourValueAndEmissionMayGoBrighterThanWhite) {
    struct Case {
        Color in;
        float v;
        Color out;
    };
    const Case cases[] = {
        {{1, 0, 0, 0.5f}, 2, {2, 0, 0, 1}},
        {{0.5f, 0.25f, 0}, 1, {1, 0.5f, 0}},
        {{0, 0.2f, 0.4f}, 0.8f, {0, 0.4f, 0.8f}},
        {{0.3f, 0.1f, 0.2f}, 0.6f, {0.6f, 0.2f, 0.4f}},
        {{0.5f, 0.5f, 0.5f}, 0.2f, {0.2f, 0.2f, 0.2f}},
    };
    // The colour is scaled until its largest channel equals v: for (0.3, 0.1, 0.2) and 0.6 the
    // factor is 2. Alpha becomes 1 whatever the input had.
    for (const Case& c : cases) {
        const Color got = CustomMath::SetHsvV(c.in, c.v);
        EXPECT_NEAR(got.r, c.out.r, 1e-5f);
        EXPECT_NEAR(got.g, c.out.g, 1e-5f);
        EXPECT_NEAR(got.b, c.out.b, 1e-5f);
        EXPECT_EQ(got.a, 1);
    }
    // Intensity works as a power of two: 1 doubles the channels and -1 halves them, while alpha is
    // set to 1.
    EXPECT_EQ(CustomMath::GetEmissionColor({0.5f, 0.25f, 1, 0.3f}, 1), Color(1, 0.5f, 2, 1));
    EXPECT_EQ(CustomMath::GetEmissionColor({0.5f, 0.25f, 1}, -1), Color(0.25f, 0.125f, 0.5f, 1));
}

}  // namespace
