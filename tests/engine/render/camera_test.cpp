/*
 * Checks the projection arithmetic of Camera on a screen of fixed size, then how a CameraDirector
 * moves that camera between shots. The director sits on the camera's own object and, during a
 * step, picks the enabled VirtualCamera of highest priority and blends the transform toward it; a
 * CameraNoise on the shot's object adds a shake. Tests therefore set up shots first, step, and
 * then read the camera's transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class CameraTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The expected pixels below rest on this size: the centre is (270, 480), the top edge 960
        // and the right edge 540.
        Screen::SetSize(540, 960);
    }
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsInBothProjections) {
    struct Case {
        bool orthographic;
        Vector3 position, euler, world;
    };
    const Case cases[] = {
        {false, {0, 0, -10}, {0, 0, 0}, {1, 2, 3}},     {false, {0, 12, -8}, {55, 0, 0}, {-3, 0, 4}},
        {false, {5, 3, 5}, {20, 225, 0}, {0, 0.5f, 0}}, {true, {0, 20, 0}, {90, 0, 0}, {2, 0, -3}},
        {true, {1, 2, -30}, {0, 10, 0}, {-4, 1, 2}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.position, c.euler);
        cam->orthographic = c.orthographic;
        const Vector3 screen = cam->WorldToScreenPoint(c.world);
        // screen.z holds the depth, without which a screen position would fix a ray and not a
        // single point.
        const Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f)
            << "case at " << c.position.x << "," << c.position.y << "," << c.position.z;
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
        // The ray through the screen point passes through the world point.
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        const Vector3 toPoint = c.world - ray.origin;
        // Takes away the part of toPoint that runs along the ray; what is left is the shortest way
        // from the ray's line to the point. This needs a direction of length 1.
        const Vector3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(off), 1e-3f);
        Destroy(&cam->gameObject());
        // Removes the camera and steps a frame before the next case, so cameras do not pile up.
        Step(0.02f);
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthIsDistanceAlongTheView) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    const Vector3 upRight = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 270);
    EXPECT_GT(upRight.y, 480);
    // The top edge of the view is fieldOfView / 2 above the axis.
    const Vector3 top = cam->WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.f)), 0});
    // Ten units away, 30 degrees up is 10 × tan 30° ≈ 5.77, which must land on the top edge. The
    // camera is left at its defaults, so this also pins the default field of view to 60 degrees.
    EXPECT_NEAR(top.y, 960, 1e-2f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 4;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 0}).y, 960, 1e-2f);
    // Half the width follows from the aspect ratio: 4 × 540 / 960 = 2.25 units reach the right
    // edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({4 * 540.f / 960.f, 0, 0}).x, 540, 1e-2f);
}

TEST_F(CameraTest, MainCameraPrefersTheTag) {
    MakeCamera({}, {});
    Camera* tagged = MakeCamera({}, {});
    // Without a tag the second camera is not the main one, so the change below is owed to the tag
    // alone.
    EXPECT_NE(Camera::main(), tagged);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
}

class VirtualCameraTest : public CameraTest {
protected:
    VirtualCamera* Shot(const char* name, Vector3 position, int priority) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    void SetUp() override {
        CameraTest::SetUp();
        camera = MakeCamera({0, 0, 0}, {0, 0, 0});
        director = camera->gameObject().AddComponent<CameraDirector>();
        // One second, so the steps of 0.5 in the tests are exact halves of a blend.
        director->blendTime = 1;
    }
    Camera* camera = nullptr;
    CameraDirector* director = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesTheCameraAndAChangeBlends) {
    VirtualCamera* start = Shot("Start", {0, 10, 0}, 10);
    VirtualCamera* game = Shot("Game", {10, 10, 0}, 5);
    Step(0.1f);
    EXPECT_EQ(director->activeCamera(), start);
    EXPECT_FALSE(director->isBlending());  // the first shot is a cut
    EXPECT_NEAR(camera->transform().position().x, 0, 1e-4f);

    game->priority = 1000;
    Step(0.5f);  // half the blend: ease in-out is at its midpoint
    EXPECT_EQ(director->activeCamera(), game);
    EXPECT_TRUE(director->isBlending());
    // The shots stand at x = 0 and x = 10, so the midpoint is 5.
    EXPECT_NEAR(camera->transform().position().x, 5, 1e-3f);
    Step(0.5f);
    EXPECT_FALSE(director->isBlending());
    EXPECT_NEAR(camera->transform().position().x, 10, 1e-4f);

    // A disabled camera drops out; equal priorities go to the one enabled last.
    game->SetEnabled(false);
    // A step as long as the blend completes the way back to Start before the next shot appears.
    Step(1.f);
    EXPECT_EQ(director->activeCamera(), start);
    VirtualCamera* later = Shot("Later", {0, 0, 7}, 10);
    // A short step is enough: activeCamera names the new shot as soon as the blend begins, not
    // when it ends.
    Step(0.02f);
    EXPECT_EQ(director->activeCamera(), later);
}

TEST_F(VirtualCameraTest, FollowAndLookAtOffsetsPlaceTheShot) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({3, 0, 4});
    VirtualCamera* v = Shot("Follow", {}, 10);
    v->follow = &target->transform();
    v->lookAt = &target->transform();
    v->followOffset = {0, 10, -10};
    v->lookAtOffset = {0, 1, 0};
    Step(0.02f);
    // Target (3, 0, 4) plus (0, 10, -10) gives (3, 10, -6). The target is not rotated, so this
    // does not settle whether the offset would turn with it.
    EXPECT_NEAR(glm::length(camera->transform().position() - Vector3{3, 10, -6}), 0, 1e-4f);
    const Vector3 expected = glm::normalize(Vector3{3, 1, 4} - Vector3{3, 10, -6});
    // The dot product of two unit vectors is 1 when they point the same way.
    EXPECT_NEAR(glm::dot(camera->transform().forward(), expected), 1, 1e-5f);
}

TEST_F(VirtualCameraTest, NoiseShakesByTheAmplitudeGainAtTheFrequencyGain) {
    VirtualCamera* v = Shot("Shot", {0, 0, 0}, 10);
    auto* noise = v->gameObject().AddComponent<CameraNoise>();
    Step(0.05f, 10);
    EXPECT_NEAR(glm::length(camera->transform().position()), 0, 1e-6f);  // gain 0: still

    noise->amplitudeGain = 2;
    float largest = 0;
    // Samples five seconds of shake. The largest swing must show that the camera moves at all, yet
    // stay within gain × amplitude.
    for (int i = 0; i < 100; ++i) {
        Step(0.05f);
        largest = std::max(largest, std::abs(camera->transform().position().x));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 2 * noise->positionAmplitude.x + 1e-5f);

    // Twice the frequency gain covers the same noise in half the time.
    auto path = [&](float frequencyGain, float dt) {
        GameObject* go = GameObject::Create("Probe");
        auto* n = go->AddComponent<CameraNoise>();
        n->amplitudeGain = 1;
        n->frequencyGain = frequencyGain;
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            // Advanced by hand with no engine step in between, so the probe receives exactly dt
            // per sample.
            n->Advance(dt);
            xs.push_back(n->positionOffset().x);
        }
        return xs;
    };
    // 1 × 0.1 and 2 × 0.05 both move 0.1 through the noise per sample. The paths match only if
    // both new components also start at the same point of it.
    const auto slow = path(1, 0.1f), fast = path(2, 0.05f);
    for (size_t i = 0; i < slow.size(); ++i) EXPECT_NEAR(slow[i], fast[i], 1e-5f);
}

}  // namespace
