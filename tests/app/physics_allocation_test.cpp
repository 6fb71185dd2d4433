// Bullet's memory under the game's allocation counter: contacts that come and go take nothing from
// the heap once the free lists are warm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTestScene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class PhysicsAllocations : public Test::EngineFixture {
protected:
    Rigidbody* MakeBody(const std::string& name, const Vector3& position, bool kinematic) {
        auto* rb = ::Test::MakeBox(name, position, {1, 1, 1})->gameObject().AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(false);
        return rb;
    }
};

// A kinematic body sweeps in and out of a row of dynamic ones, each pass making and dropping
// compound pairs; from the second pass on, not one allocation.
TEST_F(PhysicsAllocations, ContactsComingAndGoingAllocateNothingOnceWarm) {
    std::vector<Rigidbody*> row;
    for (int i = 0; i < 8; ++i)
        row.push_back(MakeBody("Resting" + std::to_string(i), {static_cast<float>(i) * 2.5f, 0, 0}, false));
    Rigidbody* sweeper = MakeBody("Sweeper", {-3, 0, 2}, true);
    uint64_t afterWarmPass = 0;
    for (int pass = 0; pass < 6; ++pass) {
        for (int step = 0; step <= 40; ++step) {
            sweeper->MovePosition({-3 + 0.6f * static_cast<float>(step), 0, 0.5f});
            Step(Time::fixedDeltaTime());
        }
        sweeper->MovePosition({-3, 0, 2});
        for (size_t i = 0; i < row.size(); ++i) {
            row[i]->transform().SetPosition({static_cast<float>(i) * 2.5f, 0, 0});
            row[i]->SetVelocity({0, 0, 0});
            row[i]->SetAngularVelocity({0, 0, 0});
        }
        Step(Time::fixedDeltaTime(), 3);
        if (pass == 0) afterWarmPass = App::AllocationCount();
    }
    EXPECT_EQ(App::AllocationCount() - afterWarmPass, 0u);
}

}  // namespace
