#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class FastBodyTest : public EngineFixture {
protected:
    // A creature's capsule standing on its origin, held level and upright, swept.
    static Rigidbody* MakeStandingCreature() {
        CapsuleCollider* shape = MakeCapsule("Creature", {0, 0, 0});
        shape->SetRadius(0.35f);
        shape->SetHeight(1.3f);
        shape->SetCenter({0, 0.65f, 0});
        auto* body = shape->gameObject().AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(kFreezePositionY | kFreezeRotation);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        return body;
    }
};

// A 0.1 m sphere at 100 m/s covers 2 m per 0.02 s step, far more than the 0.1 m wall it flies at.
TEST_F(FastBodyTest, AContinuousBodyStopsAtAThinWallThatADiscreteOneSkipsOver) {
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    for (const Case c :
         {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false}}) {
        SCOPED_TRACE(EnumName(c.mode));
        SceneManager::Reset();
        MakeBox("Wall", {0, 0, 0}, {0.1f, 4, 4});
        auto* bullet = MakeSphere("Bullet", {-1, 0, 0}, 0.1f)->gameObject().AddComponent<Rigidbody>();
        bullet->SetUseGravity(false);
        bullet->SetCollisionDetectionMode(c.mode);
        bullet->SetVelocity({100, 0, 0});
        float farthest = -1;
        for (int i = 0; i < 10; ++i) {
            Step(Time::fixedDeltaTime());
            farthest = std::max(farthest, bullet->transform().position().x);
        }
        if (c.passes) {
            EXPECT_GT(farthest, 0.5f) << "the case shows a body that skips the wall";
        } else {
            EXPECT_LT(farthest, 0.05f) << "never beyond the wall's far face";
            EXPECT_LT(bullet->velocity().x, 50) << "stopped or bounced by the wall";
        }
    }
}

// A creature's capsule stands on its origin. Its sweep runs through the capsule's middle: a floor plate a
// few centimetres high does not stop it (a sweep from the origin caught the plate's edge), a wall does.
TEST_F(FastBodyTest, AContinuousBodySweepsThroughItsShapesMiddleNotItsOrigin) {
    struct Case {
        const char* what;
        Vector3 at, size;
        float stopsBefore;  // x the body stays behind, or 0 when it passes
    };
    const Case cases[] = {
        {"a floor plate", {2, 0.015f, 0}, {1, 0.03f, 4}, 0},
        {"a wall", {2, 1, 0}, {0.3f, 2, 4}, 1.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::Reset();
        MakeBox("Obstacle", c.at, c.size);
        Rigidbody* body = MakeStandingCreature();
        for (int i = 0; i < 4; ++i) {
            body->SetVelocity({60, 0, 0});  // 1.2 m a step
            Step(Time::fixedDeltaTime());
        }
        const float x = body->transform().position().x;
        if (c.stopsBefore > 0)
            EXPECT_LT(x, c.stopsBefore);
        else
            EXPECT_GT(x, 4) << "held at the plate";
    }
}

// Moving slantwise into a wall, a continuous body is held at the wall and slides along it, as the
// step's contacts let a discrete one; it does not stick where it first touched, nor climb a frozen axis.
TEST_F(FastBodyTest, AContinuousBodyHeldAtAWallSlidesAlongIt) {
    MakeBox("Wall", {0, 1, 1.5f}, {20, 2, 0.3f});
    Rigidbody* body = MakeStandingCreature();
    for (int i = 0; i < 5; ++i) {
        body->SetVelocity({40, 0, 40});  // 0.8 m a step each way
        Step(Time::fixedDeltaTime());
        EXPECT_LT(body->transform().position().z, 1.35f - 0.3f) << "past the wall's near face at step " << i;
    }
    EXPECT_GT(body->transform().position().x, 3) << "stuck where it touched the wall";
    EXPECT_NEAR(body->transform().position().y, 0, 1e-4f);
}

}  // namespace
