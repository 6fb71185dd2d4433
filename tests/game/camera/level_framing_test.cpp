#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "game/camera/LevelFraming.h"

namespace {

constexpr float kDeg = 0.017453292f;

// A camera `distance` from the ground point (0, 0, lookZ), pitched down; its rays are cast by hand.
struct View {
    float aspect, fov, pitch, distance, lookZ = 0;
    // Where the ray through a screen point (each axis -1 .. 1) meets the ground.
    glm::vec3 GroundAt(float x, float y) const {
        const float p = pitch * kDeg, t = std::tan(fov * 0.5f * kDeg);
        const glm::vec3 eye{0, distance * std::sin(p), lookZ - distance * std::cos(p)};
        const glm::vec3 forward{0, -std::sin(p), std::cos(p)}, up{0, std::cos(p), std::sin(p)}, right{1, 0, 0};
        const glm::vec3 dir = forward + right * (x * aspect * t) + up * (y * t);
        return eye + dir * (-eye.y / dir.y);
    }
};

// From a 9:21 phone held upright to a 16:9 window: the level's edge lands on the screen's edge at the
// fitted row, so the whole width shows there and everywhere above it.
TEST(LevelFraming, TheFittedRowShowsTheLevelsWholeWidthAtEveryAspect) {
    const float aspects[] = {9.f / 21, 9.f / 19.5f, 9.f / 16, 0.4f, 3.f / 4, 1, 4.f / 3, 16.f / 9};
    const float halfWidth = 9, fov = 50, pitch = 64, row = -0.55f;
    for (float aspect : aspects) {
        SCOPED_TRACE(testing::Message() << "aspect " << aspect);
        const View v{aspect, fov, pitch, FitDistance(halfWidth, aspect, fov, pitch, row)};
        EXPECT_NEAR(v.GroundAt(1, row).x, halfWidth, 1e-3f * halfWidth);
        EXPECT_NEAR(v.GroundAt(-1, row).x, -halfWidth, 1e-3f * halfWidth);
        // Rows further up lie further away and show more.
        EXPECT_GT(v.GroundAt(1, 0.5f).x, halfWidth);
    }
    EXPECT_GT(FitDistance(halfWidth, 9.f / 21, fov, pitch, row), FitDistance(halfWidth, 16.f / 9, fov, pitch, row));
    EXPECT_TRUE(std::isinf(FitDistance(halfWidth, 0, fov, pitch, row))) << "no width to fit into";
    EXPECT_TRUE(std::isinf(FitDistance(halfWidth, 1, fov, 10, 1))) << "a row over the horizon meets no ground";
}

TEST(LevelFraming, TheViewStaysWithinTheLevelsEndsAndCentresALevelShorterThanIt) {
    const float fov = 50, pitch = 64, distance = 30;
    struct Case {
        const char* what;
        float wanted, nearEdge, farEdge;
        float bottom, top;  // the ground wanted at the screen's bottom and top edges; NAN: not held
    };
    const Case cases[] = {
        {"free in a long level", 0, -100, 100, NAN, NAN},
        {"held at the near end", -95, -100, 100, -100, NAN},
        {"held at the far end", 95, -100, 100, NAN, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float z = FrameDepth(c.wanted, c.nearEdge, c.farEdge, distance, fov, pitch);
        const View v{1, fov, pitch, distance, z};
        if (std::isnan(c.bottom) && std::isnan(c.top)) {
            EXPECT_FLOAT_EQ(z, c.wanted);
        }
        if (!std::isnan(c.bottom)) {
            EXPECT_NEAR(v.GroundAt(0, -1).z, c.bottom, 1e-2f);
        }
        if (!std::isnan(c.top)) {
            EXPECT_NEAR(v.GroundAt(0, 1).z, c.top, 1e-2f);
        }
    }
    // A level shorter than the view: its ends sit equally far inside the screen's edges.
    const float z = FrameDepth(0, -5, 5, distance, fov, pitch);
    const View v{1, fov, pitch, distance, z};
    EXPECT_NEAR(v.GroundAt(0, -1).z - -5, -(v.GroundAt(0, 1).z - 5), 1e-2f);
}

}  // namespace

namespace {

// Framed between a HUD band at the top and a banner at the bottom (rows 0.8 and -0.9), a level of any
// length fills exactly the rows between them at the depth-fitting distance: its near end on the
// bottom row, its far end (the exit) on the top row, wherever the creature stands.
TEST(LevelFramingTest, TheDepthFitShowsTheWholeLevelBetweenTheHudAndTheBanner) {
    const float fov = 50, pitch = 64, bottomRow = -0.9f, topRow = 0.8f;
    for (float length : {25.f, 44.f}) {
        SCOPED_TRACE(length);
        const float distance = DepthFitDistance(length, fov, pitch, bottomRow, topRow);
        for (float wanted : {-length / 2, 0.f, length / 2}) {
            const float z = FrameDepth(wanted, -length / 2, length / 2, distance, fov, pitch, bottomRow, topRow);
            const View v{1, fov, pitch, distance, z};
            EXPECT_NEAR(v.GroundAt(0, bottomRow).z, -length / 2, 1e-2f);
            EXPECT_NEAR(v.GroundAt(0, topRow).z, length / 2, 1e-2f);
        }
    }
    EXPECT_EQ(DepthFitDistance(10, fov, 20, -1, 1), 0) << "a top row over the horizon shows any length";
}

}  // namespace
