/*
 * Runs the guard and creature templates together, so that a freeze comes from the guard's own cone
 * and not from a detection raised by the test. A test builds the level, adds a guard, starts
 * recording and lets time pass until the expected raise appears or a limit runs out. The yaw
 * decides the outcome: from z = 3, 180 degrees faces the creature at the origin and 0 faces away
 * from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/Registration.h"
#include "game/feel/Registration.h"
#include "game/view/Registration.h"

using Engine::Vector3;

namespace {

// The shipped guard in front of the shipped creature: its blinking cone freezes the creature and lets
// it go again.
class GuardSeesCreatureTest : public Test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::RegisterNavigationTypes();
        Game::RegisterEnemyTypes();
        Game::RegisterViewTypes();
        Game::RegisterFeelTypes();
        upgrades.UpgradeSettings.push_back({MirkUpgradeTypes::Intimidation, {{0, 1}}});
        settings.RandomizeBlinking = false;
    }
    // The batch keeps the guard asleep until it has its place and yaw. An instantiation that fails
    // gives null, which is passed on for the caller to check.
    Engine::GameObject* MakeGuard(Vector3 position, float yaw) {
        Engine::CreationBatch batch;
        Engine::GameObject* guard = Engine::Instantiate("templates/Guard");
        if (guard) guard->transform().SetPositionAndRotation(position, Engine::Euler(0, yaw, 0));
        return guard;
    }
    // Matches the whole recorded text, so a raise with an argument must be asked for with it, as
    // in "DashFinished(true)".
    bool Raised(const char* name) const { return std::find(raised.begin(), raised.end(), name) != raised.end(); }
};

TEST_F(GuardSeesCreatureTest, ABlinkingConeFreezesTheCreatureWhileItCoversIt) {
    MakeLevel();
    Engine::GameObject* guard = MakeGuard({0, 0, 3}, 180);  // facing the creature
    ASSERT_NE(guard, nullptr);
    const auto* fan = guard->transform().Find("VisionSector")->gameObject().GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(fan->sharedMaterial().shader(), Engine::ShaderKind::UnlitTransparent);
    RecordPlayerChannels();

    HoldStick({0, -1});  // steering away, unseen at first or not
    float t = 0;
    // At 0.02 s a turn the limit of 4 s allows about 200 frames, so a cone that never sees ends
    // the test instead of hanging it.
    for (; t < 4 && !Raised("Freeze"); t += 0.02f) Frame();
    ASSERT_TRUE(Raised("Freeze")) << "seen within one blink cycle";
    EXPECT_TRUE(PlayerController::IsDetected());
    EXPECT_FALSE(PlayerController::IsSlowMo());
    EXPECT_FALSE(movement->enabled());
    const Vector3 frozenAt = CreaturePosition();

    raised.clear();
    for (float u = 0; u < 4 && !Raised("Unfreeze"); u += 0.02f) Frame();
    ASSERT_TRUE(Raised("Unfreeze")) << "the guard blinks";
    EXPECT_EQ(CreaturePosition(), frozenAt) << "not a step while frozen";
    EXPECT_TRUE(PlayerController::IsSlowMo()) << "still held, unseen again";
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(logLines.empty()) << logLines.front().second;
}

TEST_F(GuardSeesCreatureTest, AGuardLookingAwayNeverSeesIt) {
    MakeLevel();
    MakeGuard({0, 0, 3}, 0);
    RecordPlayerChannels();
    StepFor(4);
    EXPECT_FALSE(Raised("Freeze"));
}

}  // namespace
