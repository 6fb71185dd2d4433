#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "PhysicsTestScene.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class FastBodyTest : public EngineFixture {};

// A 0.1 m sphere at 100 m/s covers 2 m per 0.02 s step, far more than the 0.1 m wall it flies at.
TEST_F(FastBodyTest, AContinuousBodyStopsAtAThinWallThatADiscreteOneSkipsOver) {
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    for (const Case c : {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false}}) {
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

}  // namespace
