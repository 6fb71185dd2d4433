#include <gtest/gtest.h>

#include <cmath>

#include "game/feel/EdgeMarkers.h"

using Engine::Vector2;
using Game::Feel::PlaceOnEdge;

namespace {

// A 1000x600 canvas with the frame 100 in from the sides and the bottom and 200 from the top: the
// frame runs x 100..900, y 100..400, its middle at (500, 250). A point 20 or more inside the screen
// needs no mark.
TEST(EdgeMarkers, AMarkSitsOnTheFrameAlongTheLineFromTheMiddleAndPointsOut) {
    struct Case {
        const char* what;
        Vector2 point;
        bool behind;
        bool inside;
        Vector2 at;
        float angle;
    };
    const Case cases[] = {
        {"on screen", {600, 300}, false, true, {600, 300}, 0},
        {"on screen under the HUD, beyond the frame", {500, 550}, false, true, {500, 550}, 0},
        {"at the very edge", {990, 300}, false, false, {900, 290.81633f}, 5.82634f},
        {"far right", {2500, 250}, false, false, {900, 250}, 0},
        {"above", {500, 900}, false, false, {500, 400}, 90},
        // Along (-1000, -1000) from the middle: the bottom, 150 away, comes before the side, 400 away.
        {"below left", {-500, -750}, false, false, {350, 100}, -135},
        {"behind the camera, mirrored", {600, 250}, true, false, {100, 250}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto place = PlaceOnEdge(c.point, c.behind, {1000, 600}, 100, 200, 20);
        EXPECT_EQ(place.inside, c.inside);
        EXPECT_NEAR(place.position.x, c.at.x, 1e-3f);
        EXPECT_NEAR(place.position.y, c.at.y, 1e-3f);
        if (!c.inside) {
            const float turn = glm::radians(place.angle - c.angle);
            EXPECT_NEAR(std::cos(turn), 1, 1e-5f) << place.angle << " for " << c.angle;
        }
    }
}

}  // namespace
