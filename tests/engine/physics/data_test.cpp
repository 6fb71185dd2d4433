/*
 * Loads physics settings and a scene from asset folders and checks what they do to the engine's
 * global physics state. UseRoot switches the folder and has to run before layer names are looked
 * up. Assets, Layers and Physics are used through static calls, so Runtime::Shutdown followed by
 * another UseRoot is how one test starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Layers.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class PhysicsDataTest : public Test::EngineFixture {
protected:
    void UseRoot(const std::string& root) {
        // The root has to be set before the layers are loaded from it.
        Assets::SetRoot(root);
        Layers::Load();
        RegisterPhysicsTypes();
    }
    const std::string fixtures = std::string(VELMORA_SOURCE_ASSETS) + "/../tests/engine/physics/fixtures";
};

TEST_F(PhysicsDataTest, ShippedSettingsKeepRagdollBonesOffCharactersButOnTheGround) {
    UseRoot(VELMORA_SOURCE_ASSETS);
    const int ragdoll = Layers::NameToLayer("Ragdoll");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ragdoll, Layers::NameToLayer("Player")));
    // Arguments in the other order from the line above: the pair counts the same both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Enemy"), ragdoll));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ragdoll, Layers::NameToLayer("Ground")));
    EXPECT_FALSE(
        Physics::GetIgnoreLayerCollision(ragdoll, Layers::NameToLayer("Barrel")));  // thrown bodies set barrels off
    EXPECT_TRUE(Physics::queriesHitTriggers());
}

// What a run changed goes with it; the next run reads the project's settings afresh.
TEST_F(PhysicsDataTest, ShutdownPutsTheSettingsBackAndTheNextUseReadsThemAgain) {
    UseRoot(VELMORA_SOURCE_ASSETS);
    const int ragdoll = Layers::NameToLayer("Ragdoll"), player = Layers::NameToLayer("Player");
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(false);
    // The last argument, false, lifts the ignore that the shipped settings put on this pair.
    Physics::IgnoreLayerCollision(ragdoll, player, false);
    Physics::IgnoreLayerCollision(1, 2);
    Runtime::Shutdown();
    UseRoot(VELMORA_SOURCE_ASSETS);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ragdoll, player));
}

TEST_F(PhysicsDataTest, SceneFromDataSimulatesAndNamesItsBadCollider) {
    UseRoot(fixtures);
    ASSERT_TRUE(SceneLoader::Install());
    ASSERT_EQ(SceneManager::LoadSceneNow("Drop"), "");
    StepFor(1.5f);
    auto* ball = GameObject::Find("Ball");
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // Read from the scene's data; the broken collider in the same scene is logged and does not
    // stop the load.
    EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody>()->mass(), 2);
    EXPECT_TRUE(LogContains("SphereCollider on 'Props/Broken': radius -1 must not be negative"));
    EXPECT_TRUE(LogContains("no layer is named 'Ragdol'"));  // the fixture's settings file is bad on purpose
}

}  // namespace
