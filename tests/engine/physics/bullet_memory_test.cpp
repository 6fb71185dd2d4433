#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMemory.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class BulletMemoryTest : public EngineFixture {};

// Bullet's bodies, shapes and broadphase entries are blocks of the pools; once the bodies are gone
// their blocks are free again, and making as many again takes no new slab.
TEST_F(BulletMemoryTest, BulletAllocatesFromThePoolsAndFreedBlocksAreReused) {
    auto makeBodies = [&] {
        std::vector<GameObject*> made;
        for (int i = 0; i < 300; ++i) {
            auto* box = MakeBox("Body" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}, {1, 1, 1});
            box->gameObject().AddComponent<Rigidbody>()->SetUseGravity(false);
            made.push_back(&box->gameObject());
        }
        Step(Time::fixedDeltaTime());
        return made;
    };
    const PhysicsInternal::BulletMemoryStats empty = PhysicsInternal::BulletMemoryNow();
    std::vector<GameObject*> bodies = makeBodies();
    const PhysicsInternal::BulletMemoryStats full = PhysicsInternal::BulletMemoryNow();
    EXPECT_GE(full.blocksInUse, empty.blocksInUse + 3 * 300) << "a body, its compound and its box each at least";
    EXPECT_GT(full.slabs, empty.slabs);

    for (GameObject* go : bodies) Destroy(go);
    Step(Time::fixedDeltaTime());
    EXPECT_LT(PhysicsInternal::BulletMemoryNow().blocksInUse, empty.blocksInUse + 100)
        << "the bodies' blocks went back";
    makeBodies();
    EXPECT_EQ(PhysicsInternal::BulletMemoryNow().slabs, full.slabs);
}

}  // namespace
