#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class RagdollTest : public EngineFixture {};

// Four 0.6 m boxes stacked upright and joined end to end, pushed over: the chain falls onto the floor,
// each joint holding its bones together at their shared end.
TEST_F(RagdollTest, AChainOfJointedBoxesFallsAndStaysConnected) {
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    constexpr float kBone = 0.6f;
    std::vector<Rigidbody*> bones;
    for (int i = 0; i < 4; ++i) {
        auto* box = MakeBox("Bone" + std::to_string(i), {0, 1 + kBone * (i + 0.5f), 0}, {0.2f, kBone, 0.2f});
        auto* rb = box->gameObject().AddComponent<Rigidbody>();
        rb->SetMass(2);
        if (i > 0) {
            auto* joint = box->gameObject().AddComponent<CharacterJoint>();
            joint->connectedBody = bones.back();
            joint->anchor = {0, -kBone / 2, 0};  // the bottom end meets the bone below's top end
            joint->axis = {0, 1, 0};
        }
        bones.push_back(rb);
    }
    bones.back()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    for (int step = 0; step < 200; ++step) {
        Step(Time::fixedDeltaTime());
        for (size_t i = 1; i < bones.size(); ++i) {
            const Transform& upper = bones[i]->transform();
            const Transform& lower = bones[i - 1]->transform();
            const Vector3 upperEnd = upper.position() + upper.rotation() * Vector3(0, -kBone / 2, 0);
            const Vector3 lowerEnd = lower.position() + lower.rotation() * Vector3(0, kBone / 2, 0);
            ASSERT_LT(glm::length(upperEnd - lowerEnd), 0.05f) << "joint " << i << " came apart at step " << step;
        }
    }
    for (Rigidbody* bone : bones) {
        EXPECT_LT(bone->transform().position().y, 0.6f) << bone->gameObject().name() << " lies on the floor";
        EXPECT_GT(bone->transform().position().y, 0.f) << bone->gameObject().name() << " stays above it";
    }
}

}  // namespace
