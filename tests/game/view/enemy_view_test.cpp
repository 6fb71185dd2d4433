/*
 * Checks how a guard turns from an animated character into a physical body when it dies. The
 * fixture provides settings, effect pools and the shipped guard; the tests then call Die and
 * PushRigidbody in that order and inspect the view, its ragdoll and the pools. One test drives a
 * hand-built ragdoll to pin down the impulse arithmetic, and another fires projectiles at the
 * guard before and after death.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/Instantiate.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/CharacterPoser.h"
#include "game/animation/AnimationScript.h"
#include "game/enemies/Registration.h"
#include "game/flow/GameManager.h"
#include "game/flow/Registration.h"
#include "game/level/Registration.h"
#include "game/model/GlobalSettings.h"
#include "game/player/Registration.h"
#include "game/view/EnemyView.h"
#include "game/weapons/WeaponScene.h"

using Engine::Vector3;

namespace {

class EnemyViewTest : public Test::WeaponScene {
protected:
    void SetUp() override {
        WeaponScene::SetUp();
        Engine::RegisterAnimationTypes();
        Engine::RegisterNavigationTypes();
        Game::RegisterFlowTypes();
        Game::RegisterPlayerTypes();
        Game::RegisterEnemyTypes();
        Game::RegisterLevelTypes();
        // The effect paths are set first, because the pools below are created and later looked up
        // under these same strings.
        settings.EnemyDieFx = "templates/EnemyDieFx";
        settings.KillRewardFx = "templates/KillRewardFx";
        {
            Engine::CreationBatch batch;
            Engine::GameObject::Create("Level")->AddComponent<GameManager>()->SetSettings(&settings);
        }
        Engine::GameObject* scene = Engine::GameObject::Create("Pools");
        // Each pool holds a single object, so a test can look at index 0 and know that it is the
        // one that was played.
        for (const std::string* fx : {&settings.EnemyDieFx, &settings.KillRewardFx})
            ASSERT_TRUE(pools->CreateScenePool(*fx, 1, scene->transform(), true));
    }
    // The shipped guard rig, standing at the origin and started.
    EnemyView* MakeGuard() {
        Engine::GameObject* guard = Engine::Instantiate("templates/Guard");
        // EXPECT is used because ASSERT cannot return from a function with a result; callers check
        // the returned pointer with ASSERT_NE instead.
        EXPECT_NE(guard, nullptr);
        Step(0.02f);
        return guard ? guard->GetComponent<EnemyView>() : nullptr;
    }
    GlobalSettings settings;
};

TEST_F(EnemyViewTest, AGuardStartsAnimatedAndDiesPhysical) {
    EnemyView* view = MakeGuard();
    ASSERT_NE(view, nullptr);
    Ragdoll* ragdoll = view->ragdoll.Get();
    ASSERT_NE(ragdoll, nullptr);
    // The exact counts matter: with empty lists the loops over bones and colliders below would
    // pass without checking anything.
    ASSERT_EQ(ragdoll->ragdollRbs.size(), 6u);
    ASSERT_EQ(ragdoll->ragdollCols.size(), 6u);
    auto* animator = view->gameObject().GetComponent<Engine::Animator>();
    auto* poser = view->gameObject().GetComponent<Engine::CharacterPoser>();
    EXPECT_TRUE(ragdoll->IsKinematic());
    EXPECT_TRUE(animator->enabled());
    for (auto& col : ragdoll->ragdollCols) EXPECT_FALSE(col->enabled()) << col->gameObject().name();

    // Die comes before the push because it frees the bones from animation, and a kinematic bone
    // takes no push.
    view->Die();
    view->PushRigidbody({0, 0, 30});
    EXPECT_FALSE(view->VisionSector()->gameObject().activeSelf()) << "the cone goes off";
    EXPECT_FALSE(view->gameObject().GetComponent<Engine::Collider>()->enabled()) << "the body collider goes";
    // The shadow is looked up by its path and compared with the view's reference, so a rig that
    // points at the wrong object fails here.
    const Engine::Transform* shadow = view->transform().Find("Body/Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(view->shadow.Get(), &shadow->gameObject()) << "the rig names its blob shadow";
    EXPECT_FALSE(shadow->gameObject().activeInHierarchy()) << "a fallen body casts no blob under it";
    EXPECT_FALSE(ragdoll->IsKinematic());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(poser->enabled()) << "a running poser would hold the bones in their last pose";
    for (auto& col : ragdoll->ragdollCols) EXPECT_TRUE(col->enabled()) << col->gameObject().name();
    for (auto& bone : ragdoll->ragdollRbs) {
        EXPECT_EQ(bone->gameObject().layer(), ragdoll->onlyCollideWithSelfAndEnvLayer);
        EXPECT_GT(bone->velocity().z, 0) << bone->gameObject().name() << " takes the push";
    }
    for (const std::string* fx : {&settings.EnemyDieFx, &settings.KillRewardFx}) {
        const auto* pool = pools->FindScenePool(*fx);
        ASSERT_NE(pool, nullptr);
        EXPECT_TRUE((*pool)[0].IsObjectBusy()) << *fx << " plays at the death";
        // The effect must sit exactly at dieFxPosition, not at the guard's root.
        EXPECT_EQ((*pool)[0].EngineObject()->transform().position(), view->dieFxPosition->position()) << *fx;
    }
    // The root's position is the reference, taken before time runs; a second later the hips must
    // be more than 0.5 further along the push direction.
    const Vector3 rest = view->transform().position();
    StepFor(1);
    EXPECT_GT(ragdoll->hips->position().z, rest.z + 0.5f) << "the pushed body flew off";
}

// Each push is one impulse on every bone at once; a later one (a second blast) adds to the first.
TEST_F(EnemyViewTest, PushesAddUpOnEveryBone) {
    Engine::GameObject* root = Engine::GameObject::Create("Rig");
    auto* ragdoll = root->AddComponent<Ragdoll>();
    // Two different masses show that the impulse is divided by each bone's own mass. Gravity is
    // off, so only the pushes can change the velocities.
    for (float mass : {2.0f, 4.0f}) {
        auto* bone = Engine::GameObject::Create("Bone", &root->transform())->AddComponent<Engine::Rigidbody>();
        bone->SetMass(mass);
        bone->SetUseGravity(false);
        ragdoll->ragdollRbs.emplace_back(bone);
    }
    ragdoll->EnableRagdoll(true);
    ragdoll->PushObject({8, 0, 0});
    ragdoll->PushObject({0, 0, 4});
    ragdoll->PushObject({8, 0, 0});
    // The pushes sum to (16, 0, 4). Mass 2 gives (8, 0, 2) and mass 4 gives (4, 0, 1); had each
    // push replaced the last, z would be 0.
    EXPECT_EQ(ragdoll->ragdollRbs[0]->velocity(), Vector3(8, 0, 2));
    EXPECT_EQ(ragdoll->ragdollRbs[1]->velocity(), Vector3(4, 0, 1));

    ragdoll->EnableRagdoll(false);
    ragdoll->PushObject({8, 0, 0});
    EXPECT_EQ(ragdoll->ragdollRbs[0]->velocity(), Vector3(8, 0, 2)) << "an animated bone is not pushed";
    // A ragdoll without bones must accept a push without failing, and it reports itself as
    // kinematic.
    Ragdoll* empty = Engine::GameObject::Create("NoBones")->AddComponent<Ragdoll>();
    empty->PushObject({1, 0, 0});
    EXPECT_TRUE(empty->IsKinematic());
}

// Once dead, a shot through the guard's place flies on: nothing of the body takes it.
TEST_F(EnemyViewTest, ADeadGuardIsNotHitAgain) {
    // Two projectiles are enough: one for the living guard and one for the dead.
    MakeProjectilePool(2);
    EnemyView* view = MakeGuard();
    ASSERT_NE(view, nullptr);
    auto* health = view->gameObject().AddComponent<::Test::DamageProbe>();
    // From z = -3 at speed 15 the shot reaches the guard at the origin in about 0.2 s, so 0.5 s is
    // enough to hit or to pass well beyond.
    Projectile* alive = Fire({0, 1, -3}, {0, 0, 15});
    StepFor(0.5f);
    EXPECT_EQ(health->taken.size(), 1u) << "a living guard is hit";
    // A shot that hits goes back to its pool, so "still used" in the second half means that
    // nothing stopped it.
    EXPECT_FALSE(alive->IsPoolObjectUsed());

    view->Die();
    // A zero push lets the body drop where the guard stood, so the second shot really crosses that
    // place.
    view->PushRigidbody({0, 0, 0});
    Projectile* after = Fire({0, 1, -3}, {0, 0, 15});
    StepFor(0.5f);
    EXPECT_EQ(health->taken.size(), 1u) << "the dead guard was hit again";
    EXPECT_TRUE(after->IsPoolObjectUsed()) << "the shot passes the corpse";
}

}  // namespace
