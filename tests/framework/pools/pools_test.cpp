/*
 * Tests the pools from the cursor of ArrayBuffer up to a PoolManager built from scene data. A test
 * creates a pool for a template, takes objects with one of the Reuse calls, returns them with
 * Destroy or by switching them off, and checks which object comes next and how long the pool has
 * become. Scene pools are asked before persistent ones and end with their scene. Objects with a
 * PoolObject track their own use and delayed return, while others count as busy as long as they
 * are active.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "PoolTest.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectBuilder.h"
#include "framework/pools/ArrayBuffer.h"
#include "framework/pools/ParticleSystemPoolObject.h"
#include "framework/pools/PoolsScene.h"

using Engine::GameObject;
using Game::Core::PoolManager;
using Game::Core::PoolObject;
using namespace PoolTest;

namespace {

class PoolsTest : public Fixture {};

// Needs no engine, so it runs without the fixture.
TEST(ArrayBuffer, CursorWrapsAndGrowingKeepsIt) {
    Game::Core::ArrayBuffer<int> buffer({10, 20, 30});
    EXPECT_EQ(buffer.GetNext(), 10);
    EXPECT_EQ(buffer.GetNext(), 20);
    EXPECT_EQ(buffer.GetNext(), 30);
    EXPECT_EQ(buffer.Peak(), 10) << "wrapped after the last";
    // Moves the cursor from 10 to 20 without reading a value, so the growth below happens with the
    // cursor away from the start.
    buffer.SkipCurrent();
    buffer.Add(std::vector<int>{40, 50});
    buffer.Add(60);
    EXPECT_EQ(buffer.Length(), 6);
    EXPECT_EQ(buffer.Peak(), 20) << "growth keeps the cursor";
    std::vector<int> seen(buffer.begin(), buffer.end());
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 40, 50, 60})) << "enumeration ignores the cursor";
}

// Which objects a fresh pool hands out, by their place in the pool, while none is returned.
TEST_F(PoolsTest, HandOutOrderOfFreshPools) {
    // handedOut lists places in the pool, in the order of the calls. With 3 objects and no
    // auto-fill the first call gives place 1, the third wraps round to 0, and the fourth takes
    // place 1 again although it is still in use. With auto-fill, 3 objects go out from place 0 and
    // the fourth call finds none free, so the pool grows to 13 and gives place 3. An empty
    // auto-fill pool grows to 10 on the first call and starts at place 1.
    struct Case {
        const char* name;
        int size;
        bool autoFill;
        std::vector<int> handedOut;
        int lengthAfter;
    };
    const Case cases[] = {
        {"3 without auto-fill take the oldest back by force", 3, false, {1, 2, 0, 1, 2}, 3},
        {"1 without auto-fill", 1, false, {0, 0, 0}, 1},
        {"3 with auto-fill grow by 10 on the 4th", 3, true, {0, 1, 2, 3, 4}, 13},
        {"0 with auto-fill grow to 10 at once", 0, true, {1, 2}, 10},
    };
    for (const Case& c : cases) {
        // The cases share one template, so the pool of the case before has to go first.
        manager->ClearScenePools();
        GameObject* scene = GameObject::Create("Scene");
        ASSERT_TRUE(manager->CreateScenePool(kProbe, c.size, scene->transform(), c.autoFill)) << c.name;
        std::vector<int> handedOut;
        for (size_t i = 0; i < c.handedOut.size(); ++i)
            handedOut.push_back(IndexIn(manager->FindScenePool(kProbe), manager->Reuse(kProbe)));
        EXPECT_EQ(handedOut, c.handedOut) << c.name;
        EXPECT_EQ(manager->FindScenePool(kProbe)->Length(), c.lengthAfter) << c.name;
        // Size keeps the number the pool was created with, even after growth: 3 while Length is
        // 13.
        EXPECT_EQ(manager->FindScenePool(kProbe)->Size, c.size) << c.name;
    }
}

TEST_F(PoolsTest, AnAutoFillPoolHandsOutAReturnedObjectAgainWithoutGrowing) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kProbe, 2, true));
    PoolObject* first = manager->ReusePoolObject(kProbe);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPoolObjectUsed());
    EXPECT_TRUE(first->gameObject().activeSelf());
    first->Destroy();
    EXPECT_FALSE(first->IsPoolObjectUsed());
    EXPECT_FALSE(first->gameObject().activeSelf());
    // The second copy is free all along, yet each round gets the returned object back and the pool
    // stays at 2.
    for (int i = 0; i < 5; ++i) {
        PoolObject* again = manager->ReusePoolObject(kProbe);
        EXPECT_EQ(again, first);
        again->Destroy();
    }
    EXPECT_EQ(manager->FindDontDestroyPool(kProbe)->Length(), 2);
}

TEST_F(PoolsTest, PersistentPoolsHangUnderTheManagerAndScenePoolsAtTheSceneRoot) {
    // The anchor sits below the root object, which shows that a scene pool takes the anchor's
    // scene but doesn't hang under the anchor itself.
    GameObject* sceneRoot = GameObject::Create("Level");
    GameObject* anchor = GameObject::Create("Anchor", &sceneRoot->transform());
    ASSERT_TRUE(manager->CreateDontDestroyPool(kProbe, 2, false));
    ASSERT_TRUE(manager->CreateScenePool(kProbe, 1, anchor->transform(), false));
    const Engine::Transform* persistentHolder = manager->FindDontDestroyPool(kProbe)->HolderTransform.Get();
    const Engine::Transform* sceneHolder = manager->FindScenePool(kProbe)->HolderTransform.Get();
    ASSERT_NE(persistentHolder, nullptr);
    ASSERT_NE(sceneHolder, nullptr);
    EXPECT_EQ(persistentHolder->gameObject().Path(), "PoolManager/PoolProbe pool");
    EXPECT_EQ(&persistentHolder->gameObject().scene(), &Engine::SceneManager::PersistentScene());
    EXPECT_EQ(sceneHolder->gameObject().Path(), "PoolProbe scene_pool");
    EXPECT_EQ(&sceneHolder->gameObject().scene(), &sceneRoot->scene());
    GameObject* copy = (*manager->FindDontDestroyPool(kProbe))[0].EngineObject();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), Engine::Vector3(1, 0, 2)) << "copies keep the template's placement";
    // The call reports success but changes nothing: the pool keeps its 2 objects and doesn't take
    // the new size of 5.
    EXPECT_TRUE(manager->CreateDontDestroyPool(kProbe, 5, true)) << "a second pool of a template is skipped";
    EXPECT_EQ(manager->FindDontDestroyPool(kProbe)->Length(), 2);
}

TEST_F(PoolsTest, TheScenePoolServesUntilTheNextLoadThenThePersistentOne) {
    Engine::SceneManager::SetSceneList({"Level", "Next"});
    Engine::SceneManager::SetBuilder([](Engine::Scene&) { return std::string(); });
    ASSERT_TRUE(manager->CreateDontDestroyPool(kProbe, 1, false));
    GameObject* level = GameObject::Create("Level");
    ASSERT_TRUE(manager->CreateScenePool(kProbe, 1, level->transform(), false));
    // Both pools hold this template, and the scene pool is asked first.
    GameObject* fromScene = manager->Reuse(kProbe);
    EXPECT_EQ(IndexIn(manager->FindScenePool(kProbe), fromScene), 0);
    // The load drops the scene pool, so the same Reuse call now falls through to the persistent
    // one.
    ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Next"), "");
    EXPECT_EQ(manager->FindScenePool(kProbe), nullptr);
    GameObject* fromPersistent = manager->Reuse(kProbe);
    EXPECT_EQ(IndexIn(manager->FindDontDestroyPool(kProbe), fromPersistent), 0);
    EXPECT_TRUE(manager->HasPoolOf(kProbe));
}

TEST_F(PoolsTest, AScenePoolWhoseSceneWentIsNoLongerServed) {
    GameObject* level = GameObject::Create("Level");
    ASSERT_TRUE(manager->CreateScenePool(kPlain, 2, level->transform(), true));
    // Destroys the holder directly, without a scene load. The step then lets the destruction
    // happen before the pool is asked again.
    Engine::Destroy(&manager->FindScenePool(kPlain)->HolderTransform->gameObject());
    Step(0.02f);
    EXPECT_FALSE(manager->HasPoolOf(kPlain));
    // Auto-fill doesn't bring the pool back: with its holder gone, the request fails as if no pool
    // had been created.
    EXPECT_EQ(manager->Reuse(kPlain), nullptr);
    EXPECT_TRUE(LogContains("There is no PoolPlain pool!"));
}

// Each form of Reuse returns null instead of failing hard, so callers have to check the result.
// The warning names the last part of the template path, such as NoSuchThing.
TEST_F(PoolsTest, ReuseWithoutAPoolWarnsAndReturnsNone) {
    EXPECT_EQ(manager->Reuse(kProbe), nullptr);
    EXPECT_EQ(manager->Reuse<EnablePlace>(kProbe, {1, 2, 3}, Engine::kIdentity), nullptr);
    EXPECT_EQ(manager->ReusePoolObject(kProbe), nullptr);
    EXPECT_EQ(manager->ReuseObjectScenePool("templates/NoSuchThing"), nullptr);
    EXPECT_EQ(manager->ReuseSound(), nullptr);
    EXPECT_TRUE(LogContains("There is no PoolProbe pool!"));
    EXPECT_TRUE(LogContains("There is no NoSuchThing pool!"));
    EXPECT_TRUE(LogContains("There is no sound pool!"));
}

TEST_F(PoolsTest, ReuseActivatesBeforePlacingAndGenericFormsFindTheirComponent) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kProbe, 1, false));
    const Engine::Quaternion turn = Engine::Euler({0, 90, 0});
    EnablePlace* placed = manager->Reuse<EnablePlace>(kProbe, {5, 0, 5}, turn);
    ASSERT_NE(placed, nullptr);
    // A component that reads its position in OnEnable sees the place from the template, (1, 0, 2),
    // and not the requested (5, 0, 5), because the move comes after the activation.
    EXPECT_EQ(placed->placeAtEnable, Engine::Vector3(1, 0, 2)) << "enabled where it stood in the pool";
    EXPECT_EQ(placed->transform().position(), Engine::Vector3(5, 0, 5));
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90, 1e-3);
    // A generic form looks for its component after it has taken the object. A null result can
    // therefore still leave an object active and in use.
    EXPECT_EQ(manager->Reuse<Game::Core::ParticleSystemPoolObject>(kProbe), nullptr) << "the object has none";
    EXPECT_TRUE(placed->gameObject().activeSelf()) << "but it was still taken";
}

TEST_F(PoolsTest, ObjectsWithoutAPoolObjectAreBusyWhileActiveAndIgnoreTheCallBack) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kPlain, 2, true));
    GameObject* a = manager->Reuse(kPlain);
    GameObject* b = manager->Reuse(kPlain);
    EXPECT_NE(a, b) << "an active one is busy";
    // This call back reaches objects through their PoolObject. Plain ones have none, so they stay
    // active until someone switches them off.
    manager->DeactivateActivePoolObjects();
    EXPECT_TRUE(a->activeSelf());
    a->SetActive(false);
    EXPECT_EQ(manager->Reuse(kPlain), a) << "an inactive one is free";
    EXPECT_EQ(manager->ReusePoolObject(kPlain), nullptr);  // taken and activated, but has no PoolObject
    // Both objects were active at the last request, so it found none free and the pool grew by 10,
    // from 2 to 12.
    EXPECT_EQ(manager->FindDontDestroyPool(kPlain)->Length(), 12);
}

// Three objects cover three rules: a later deadline doesn't replace an earlier one, an immediate
// return cancels a pending one, and a delay counts game time.
TEST_F(PoolsTest, DelayedReturnsRunInGameTimeAndTheEarliestDeadlineStands) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kProbe, 3, true));
    PoolObject* twice = manager->ReusePoolObject(kProbe);
    PoolObject* now = manager->ReusePoolObject(kProbe);
    PoolObject* slowed = manager->ReusePoolObject(kProbe);
    twice->Destroy(2);
    twice->Destroy(5);
    now->Destroy(2);
    now->Destroy();
    EXPECT_FALSE(now->IsPoolObjectUsed()) << "returned at once";
    EXPECT_FALSE(now->HasPendingDestroy());
    // Reused before the old deadline: its old timer must not send it back.
    ASSERT_EQ(manager->ReusePoolObject(kProbe), now);
    // 1.98 s stays just short of the 2 s deadline, and the next 0.04 s carries the clock to 2.02
    // s.
    StepFor(1.98f);
    EXPECT_TRUE(twice->IsPoolObjectUsed());
    Step(0.04f);
    EXPECT_FALSE(twice->IsPoolObjectUsed()) << "the 2 s return stands";
    EXPECT_TRUE(now->IsPoolObjectUsed());
    // Brings the total to about 6 s, well past both deadlines, to show that the reused object is
    // not sent back late.
    StepFor(4);
    EXPECT_TRUE(now->IsPoolObjectUsed());

    Engine::Time::SetTimeScale(0.5f);
    slowed->Destroy(1);
    // At half speed 1.9 s of real time is 0.95 s of game time, still short of the delay of 1.
    // Another 0.2 s brings it to 1.05.
    StepFor(1.9f);
    EXPECT_TRUE(slowed->IsPoolObjectUsed()) << "a second of game time is two of real time at half speed";
    StepFor(0.2f);
    EXPECT_FALSE(slowed->IsPoolObjectUsed());
    Engine::Time::SetTimeScale(1);
}

// An effect schedules its own return when it is reused, so nothing here calls Destroy on it.
TEST_F(PoolsTest, AnEffectPlaysOnReuseReturnsAfterItsDurationAndComesBackAtOnceOnASceneChange) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kSpark, 1, false));
    auto* spark = manager->ReusePoolObject<Game::Core::ParticleSystemPoolObject>(kSpark);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->BaseFX()->isPlaying());
    EXPECT_FLOAT_EQ(spark->Duration(), 1.5f);
    StepFor(0.5f);
    manager->OnSceneChanged();
    EXPECT_FALSE(spark->IsPoolObjectUsed()) << "sent back while its return was pending";
    EXPECT_FALSE(spark->HasPendingDestroy());
    EXPECT_FALSE(spark->gameObject().activeSelf());

    ASSERT_EQ(manager->ReusePoolObject<Game::Core::ParticleSystemPoolObject>(kSpark), spark);
    EXPECT_TRUE(spark->BaseFX()->isPlaying());
    // The first return had 1 s left when the scene change cut it short. Still being in use after
    // 1.46 s shows that the old deadline is gone; at 1.52 s the new one has passed.
    StepFor(1.46f);
    EXPECT_TRUE(spark->IsPoolObjectUsed());
    StepFor(0.06f);
    EXPECT_FALSE(spark->IsPoolObjectUsed()) << "returned after its own duration again";
    EXPECT_FALSE(LogContains("No base FX serialized!"));
}

TEST_F(PoolsTest, AnEffectWithoutItsFxSetWarnsAndUsesItsOwnParticleSystem) {
    ASSERT_TRUE(manager->CreateDontDestroyPool(kBareSpark, 1, false));
    auto* spark = manager->ReusePoolObject<Game::Core::ParticleSystemPoolObject>(kBareSpark);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(LogContains("[PoolBareSpark] No base FX serialized!"));
    EXPECT_EQ(spark->BaseFX(), spark->gameObject().GetComponent<Engine::ParticleSystem>());
    // Just past this effect's 0.5 s, so the fallback particle system also sets the time of the
    // return.
    StepFor(0.56f);
    EXPECT_FALSE(spark->IsPoolObjectUsed());
}

// Entries 0 and 4 are good and the rest are each refused for a different reason. A bad entry
// doesn't stop the ones after it, as the pool from entry 4 shows. Messages give the index of the
// entry, so a reordered list needs new numbers below.
TEST_F(PoolsTest, PoolListsComeFromSceneDataAndBadEntriesNameTheirField) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Pools", "components": [{"type": "PoolsScene", "fields": {"_pools": [
        {"Template": "templates/PoolProbe", "PoolSize": 4, "AutoFillPool": false},
        {"Template": "", "PoolSize": 2},
        {"Template": "templates/PoolPlain", "PoolSize": 0, "AutoFillPool": false},
        {"Template": "templates/Missing", "PoolSize": 1, "AutoFillPool": true},
        {"Template": "templates/PoolSpark", "PoolSize": 2, "AutoFillPool": true},
        {"Template": "templates/PoolPlain", "PoolSize": 2147483647, "AutoFillPool": true}
      ]}}]}
    ]})");
    {
        Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
        ASSERT_TRUE(builder.BuildScene(doc, "pools.json")) << builder.error();
    }
    ASSERT_NE(manager->FindScenePool(kProbe), nullptr);
    EXPECT_EQ(manager->FindScenePool(kProbe)->Length(), 4);
    ASSERT_NE(manager->FindScenePool(kSpark), nullptr);
    EXPECT_TRUE(manager->FindScenePool(kSpark)->AutoFillBuffer);
    // Entries 2 and 5 both name this template. The first holds nothing and may not grow, the
    // second asks for more than 4096 objects, so neither makes a pool.
    EXPECT_EQ(manager->FindScenePool(kPlain), nullptr);
    EXPECT_TRUE(LogContains("object 'Pools', component PoolsScene, field '_pools[1]': the pool names no template"));
    EXPECT_TRUE(LogContains("field '_pools[2]': a pool without auto-fill must hold at least one object"));
    EXPECT_TRUE(LogContains("field '_pools[3]': assets/templates/Missing.json"));
    // The prefix is built from the name of the active scene, not from the pools.json passed to the
    // builder.
    EXPECT_TRUE(LogContains(
        Engine::Assets::DisplayName("scenes/" + Engine::SceneManager::GetActiveScene().name() + ".json") +
        ": object 'Pools', component PoolsScene, field '_pools[5]': PoolSize 2147483647 is more than the 4096 "
        "objects a pool may start with"));
    EXPECT_EQ(GameObject::Find("Pools"), nullptr) << "the list's own object is switched off";
}

TEST_F(PoolsTest, TheManagerMakesItsPersistentAndSoundPoolsFromData) {
    // The fixture has already made a manager. It must be gone before the data is built, or the one
    // on Services would be the second and destroy itself. The fixture's manager pointer is not
    // used after this.
    PoolManager::DeleteInstance();
    Step(0.02f);
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Services", "components": [{"type": "PoolManager", "fields": {
        "_persistentPools": [{"Template": "templates/PoolSpark", "PoolSize": 3, "AutoFillPool": true}],
        "_soundPool": {"Template": "templates/PoolProbe", "PoolSize": 2, "AutoFillPool": true}}}]},
      {"name": "Copy", "components": [{"type": "PoolManager"}]}
    ]})");
    {
        Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
        ASSERT_TRUE(builder.BuildScene(doc, "services.json")) << builder.error();
    }
    // Gives the surplus manager on Copy a frame in which its object is destroyed.
    Step(0.02f);
    PoolManager* fromData = PoolManager::Instance();
    EXPECT_EQ(fromData->gameObject().name(), "Services");
    EXPECT_EQ(GameObject::Find("Copy"), nullptr) << "a second manager destroys its own object";
    // The object was built in the active scene, so the manager has moved itself to the persistent
    // one.
    EXPECT_EQ(&fromData->gameObject().scene(), &Engine::SceneManager::PersistentScene());
    ASSERT_NE(fromData->FindDontDestroyPool(kSpark), nullptr);
    EXPECT_EQ(fromData->FindDontDestroyPool(kSpark)->Length(), 3);
    PoolObject* sound = fromData->ReuseSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject().name(), "PoolProbe");
}

}  // namespace
