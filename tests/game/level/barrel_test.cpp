#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "LevelScene.h"
#include "engine/core/Scene.h"
#include "game/level/ExplosionBarrel.h"
#include "game/view/BlastFx.h"

using Engine::Vector3;
using nlohmann::json;

namespace {

class BarrelTest : public Test::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        ExplosionBarrel::OnExplode.Add(nullptr, this, [this] { ++explosions; });
    }
    void TearDown() override {
        ExplosionBarrel::OnExplode.Remove(nullptr, this);
        LevelScene::TearDown();
    }
    std::string LoadBarrels(float radius, std::vector<json> more = {}) {
        more.push_back(Pools({"templates/ExplosionFx"}));
        more.push_back(Placed("templates/Barrel", "B1", {0, 0, 0}, {{"ExplosionBarrel", {{"radius", radius}}}}));
        more.push_back(Placed("templates/Barrel", "B2", {3, 0, 0}, {{"ExplosionBarrel", {{"radius", radius}}}}));
        explosions = 0;
        return Load(more);
    }
    ExplosionBarrel& Barrel(const std::string& name) const { return *Find(name)->GetComponent<ExplosionBarrel>(); }

    // Runs 20 ms frames for `seconds` of real time, noting when each barrel and guard went off.
    void Watch(float seconds) {
        const double end = clock->Now() + seconds;
        while (clock->Now() < end - 1e-6) {
            Step(0.02f);
            for (const char* name : {"B1", "B2"})
                if (!wentOff.count(name) && Barrel(name).IsExploded()) wentOff[name] = clock->Now();
            for (const char* name : {"Near", "Far"})
                if (Find(name) && !wentOff.count(name) && Enemy(name)->IsDead()) wentOff[name] = clock->Now();
        }
    }
    double After(const std::string& name, const std::string& first) const {
        return wentOff.at(name) - wentOff.at(first);
    }

    int explosions = 0;
    std::map<std::string, double> wentOff;
};

// The chain runs in real time: slow motion does not stretch it. Each guard dies once, after 0.1 s a
// metre from the blast that reaches it first; a later blast throws the body again.
TEST_F(BarrelTest, BarrelsThreeMetresApartGoOffAThirdOfASecondApartInRealTime) {
    for (float timeScale : {1.f, 0.2f}) {
        SCOPED_TRACE(timeScale);
        wentOff.clear();
        ASSERT_EQ(LoadBarrels(4, {Guard({.name = "Near", .position = {1, 0, 0}}),
                                  Guard({.name = "Far", .position = {5, 0, 0}})}),
                  "");
        Step(0.02f);
        Engine::Time::SetTimeScale(timeScale);
        Barrel("B1").Explode();
        wentOff["B1"] = clock->Now();
        Watch(2);
        ASSERT_TRUE(wentOff.count("B2"));
        EXPECT_NEAR(After("B2", "B1"), 0.3, 0.021);
        EXPECT_NEAR(After("Near", "B1"), 0.1, 0.021);
        // Two delayed calls in a row: each may wait for the next frame's tween pass.
        EXPECT_NEAR(After("Far", "B1"), 0.5, 0.041) << "the far guard is only in the second barrel's reach";
        EXPECT_EQ(explosions, 2) << "the first barrel, scheduled again by the second, does nothing";
        EXPECT_EQ(deaths, 2);
        EXPECT_FALSE(Find("B1/Mesh")->activeSelf()) << "the mesh shrinks away";
        for (const char* left : {"B1/Scorch", "B1/Wreck", "B2/Scorch", "B2/Wreck"})
            EXPECT_TRUE(Find(left)->activeSelf()) << left << ": what a blast leaves stays";
    }
}

// Every layer of the pooled blast plays at once and the effect goes back to its pool when the last
// one has faded; a barrel not yet blown shows nothing of its remains.
TEST_F(BarrelTest, ABlastPlaysEveryLayerAndGoesBackToItsPool) {
    ASSERT_EQ(LoadBarrels(1), "");
    Step(0.02f);
    EXPECT_FALSE(Find("B1/Scorch")->activeSelf());
    EXPECT_FALSE(Find("B1/Wreck")->activeSelf());
    Barrel("B1").Explode();
    Step(0.02f, 4);  // the smoke follows the flash by a few hundredths
    std::vector<BlastFx*> playing;
    for (auto& go : Engine::SceneManager::GetActiveScene().objects())
        if (auto* fx = go->GetComponent<BlastFx>(); fx && fx->IsPoolObjectUsed()) playing.push_back(fx);
    ASSERT_EQ(playing.size(), 1u);
    const BlastFx& blast = *playing.front();
    ASSERT_EQ(blast.layers.size(), 5u) << "flash, fireball, smoke, sparks, debris";
    for (const auto& layer : blast.layers) EXPECT_GT(layer->particleCount(), 0) << layer->gameObject().name();
    StepFor(blast.Length() + 0.1f);
    EXPECT_FALSE(blast.IsPoolObjectUsed());
}

TEST_F(BarrelTest, ABarrelOutOfReachStays) {
    ASSERT_EQ(LoadBarrels(2), "");
    Step(0.02f);
    Barrel("B1").Explode();
    Watch(1);
    EXPECT_TRUE(Barrel("B1").IsExploded());
    EXPECT_FALSE(Barrel("B2").IsExploded());
    EXPECT_TRUE(Barrel("B2").trigger->enabled());
    EXPECT_EQ(explosions, 1);
}

// Only a tagged body without a guard of its own sets a barrel off; once off, nothing does again.
TEST_F(BarrelTest, AThrownBodyPartSetsTheBarrelOffOnce) {
    struct Case {
        const char* what;
        const char* tag;
        bool guard;
        bool explodes;
    };
    const Case cases[] = {
        {"a thrown body part", "Enemy", false, true},
        {"an untagged body", "Untagged", false, false},
        {"the creature", "Player", false, false},
        {"a guard walking in", "Enemy", true, false},
    };
    const Vector3 inTrigger{0, 0.55f, 0.6f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(LoadBarrels(2, {Guard({.name = "Walker", .position = {0, 0, 8}})}), "");
        if (c.guard) {
            MakeToucher(*Find("Walker"));
            Find("Walker")->transform().SetPosition({0, 0, 0.7f});
        } else {
            LooseBody("Part", c.tag, 12, inTrigger);
        }
        StepFor(0.2f);
        EXPECT_EQ(Barrel("B1").IsExploded(), c.explodes);
        if (!c.explodes) continue;
        LooseBody("Second", "Enemy", 12, inTrigger + Vector3{0, 0.3f, 0});
        StepFor(0.5f);
        EXPECT_EQ(explosions, 1) << "a second entry does nothing";
    }
}

}  // namespace
