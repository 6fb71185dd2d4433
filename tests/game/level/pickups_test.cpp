#include <gtest/gtest.h>

#include "LevelScene.h"
#include "framework/pools/PoolManager.h"
#include "game/level/DoorOpener.h"
#include "game/level/KillRewardFx.h"
#include "game/level/PickUpCoin.h"

using Engine::Vector3;
using nlohmann::json;

namespace {

class PickupsTest : public Test::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        PickUpCoin::OnPickUp.Add(nullptr, this, [this] { ++pickups; });
        DoorOpener::OnPlayerEscape.Add(nullptr, this, [this] { ++escapes; });
        GameManager::OnGameOver.Add(nullptr, this, [this](bool win) { wins += win; });
    }
    void TearDown() override {
        PickUpCoin::OnPickUp.Remove(nullptr, this);
        DoorOpener::OnPlayerEscape.Remove(nullptr, this);
        GameManager::OnGameOver.Remove(nullptr, this);
        LevelScene::TearDown();
    }
    int pickups = 0, escapes = 0, wins = 0;
};

// T = 1 s: the coin starts flying 0.35 s after the touch and is gone at 0.65 s of game time, slow
// motion or not.
TEST_F(PickupsTest, ACoinTouchedByTheCreatureFliesToItAndGoes) {
    for (float timeScale : {1.f, 0.2f}) {
        SCOPED_TRACE(timeScale);
        pickups = 0;
        ASSERT_EQ(Load({Placed("templates/Coin", "Coin", {0, 0, 0})}, {0, 0, -6}), "");
        GiveThePlayerABody();
        LooseBody("Guard part", "Enemy", 12, {0, 0.5f, 0});
        StepFor(0.3f);
        EXPECT_EQ(pickups, 0) << "a body that is not the creature leaves the coin where it lies";
        EXPECT_TRUE(Find("Coin")->activeSelf());

        Engine::Time::SetTimeScale(timeScale);
        MovePlayer({0, 0, 0.2f});
        const float touchedAt = Engine::Time::time();
        while (pickups == 0) Step(0.02f);
        const Vector3 lying = Position("Coin");
        while (Engine::Time::time() - touchedAt < 0.34f) Step(0.02f);
        EXPECT_EQ(Position("Coin"), lying) << "it waits 0.35 T";
        while (Engine::Time::time() - touchedAt < 0.64f) Step(0.02f);
        EXPECT_TRUE(Find("Coin")->activeSelf());
        EXPECT_GT(Position("Coin").y, lying.y) << "on its way to 1 m above the creature";
        while (Engine::Time::time() - touchedAt < 0.68f) Step(0.02f);
        EXPECT_FALSE(Find("Coin")->activeSelf()) << "gone at 0.65 T";
        EXPECT_EQ(pickups, 1);
    }
}

// A closed door lets everything pass unnoticed; the open one reports the first entry only, and a
// second clearing does not swing it again.
TEST_F(PickupsTest, TheDoorOpensOnceAndReportsTheFirstEntryOnce) {
    ASSERT_EQ(Load({Placed("templates/ExitDoor", "Door", {0, 0, 5})}, {0, 0, 0}), "");
    GiveThePlayerABody();
    auto* door = Find("Door")->GetComponent<DoorOpener>();
    const Vector3 outside{0, 1, 6}, inside{0, 1, 3};
    MovePlayer(outside);
    StepFor(0.2f);
    MovePlayer(inside);
    StepFor(0.2f);
    EXPECT_EQ(escapes, 0) << "closed";
    EXPECT_FALSE(Find("Door/Glow")->activeSelf()) << "no glow while closed";

    GameManager::OnLevelCleared.Invoke();
    EXPECT_TRUE(door->IsOpen());
    StepFor(0.4f);
    EXPECT_FALSE(Find("Door/Glow")->activeSelf()) << "the glow waits for the leaf to move";
    StepFor(0.2f);
    EXPECT_TRUE(Find("Door/Glow")->activeSelf());
    StepFor(0.4f);
    GameManager::OnLevelCleared.Invoke();
    StepFor(0.8f);  // 1.8 s after the first clearing: a swing started again at 1 s would still move
    const Engine::Quaternion open = Engine::Euler(door->openStateRotation);
    EXPECT_NEAR(std::abs(glm::dot(Find("Door/Hinge")->transform().localRotation(), open)), 1, 1e-4);

    for (int entry = 0; entry < 2; ++entry) {
        MovePlayer(outside);
        StepFor(0.2f);
        MovePlayer(inside);
        StepFor(0.2f);
    }
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(wins, 1) << "the game manager wins on the escape";
}

// The reward coins burst out as bodies, fly in after 0.5 T of real time, and the effect is back in
// its pool 0.35 s after the flight; reused meanwhile, it starts over.
TEST_F(PickupsTest, AKillRewardBurstsFliesAndReturnsToItsPool) {
    ASSERT_EQ(Load({Pools({"templates/KillRewardFx"})}, {0, 0, -6}), "");
    auto* fx = Game::Core::PoolManager::Instance()->ReusePoolObject<KillRewardFx>("templates/KillRewardFx", {0, 1, 0},
                                                                                  Engine::kIdentity);
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->rigidbodies.size(), 5u);
    Step(0.02f);
    for (auto& body : fx->rigidbodies) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_GT(body->velocity().y, 0) << "thrown up and out";
    }
    StepFor(0.4f);
    fx->OnObjectReuse();  // taken again before the flight: the burst starts over
    StepFor(0.48f);
    EXPECT_FALSE(fx->rigidbodies[0]->isKinematic()) << "the first run's flight was called off";
    StepFor(0.04f);
    EXPECT_TRUE(fx->rigidbodies[0]->isKinematic()) << "flying at 0.5 T";
    StepFor(0.35f + 0.3f + 0.3f);
    EXPECT_TRUE(fx->IsPoolObjectUsed()) << "the return waits 0.35 s after the landing";
    StepFor(0.1f);
    EXPECT_FALSE(fx->IsPoolObjectUsed());
    for (auto& mesh : fx->meshes) EXPECT_LT(mesh->localScale().x, 0.01f) << "shrunk on the way in";
}

}  // namespace
