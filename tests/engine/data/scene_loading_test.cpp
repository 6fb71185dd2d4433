/*
 * Installs the scene loader on the test data, loads scenes from it and compares the resulting
 * objects with what the data describes. The tests cover choosing a scene by name or index, object
 * properties, references between objects, and template instances with overrides. LoadScene is
 * followed by a Step before the active scene is examined, while LoadSceneNow is checked at once
 * and returns an error text that is empty on success. Probe records what each component could see
 * during Awake.
 */
#include <gtest/gtest.h>

#include "DataTest.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"

using namespace Engine;
using DataTest::Probe;

namespace {

class SceneLoadingTest : public DataTest::Fixture {
protected:
    // The base fixture has to be set up before Install runs. Install reports its reason through
    // the string, which is printed if the assertion fails.
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        ASSERT_TRUE(SceneLoader::Install(error)) << error;
    }
    // Returns null both when the path names no object and when the object has no Probe, so a
    // caller that dereferences the result relies on the scene data having both.
    static Probe* ProbeAt(std::string_view path) {
        GameObject* go = SceneManager::GetActiveScene().FindByPath(path);
        return go ? go->GetComponent<Probe>() : nullptr;
    }
};

TEST_F(SceneLoadingTest, SceneListComesFromDataAndLoadsByNameAndIndex) {
    EXPECT_EQ(SceneManager::SceneList(), (std::vector<std::string>{"Main", "Second"}));
    // Index 1 is the second entry of the list checked above, and the loaded scene must report the
    // same number as its buildIndex.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(SceneManager::GetActiveScene().FindByPath("Only"), nullptr);

    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // "Only" belonged to the second scene, so its absence shows that loading Main replaced that
    // scene instead of adding to it.
    EXPECT_EQ(SceneManager::GetActiveScene().FindByPath("Only"), nullptr);
}

TEST_F(SceneLoadingTest, ObjectPropertiesAndHierarchyFollowTheFile) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Main"), "");
    GameObject* player = SceneManager::GetActiveScene().FindByPath("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    // The angle passes through a rotation and back, so it is compared with a tolerance, unlike the
    // scale below.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3f);
    GameObject* body = SceneManager::GetActiveScene().FindByPath("Player/Body");
    ASSERT_NE(body, nullptr);
    // Local (0,1,0) under a parent at (1,0,2) turned 90 degrees.
    EXPECT_NEAR(glm::distance(body->transform().position(), Vector3(1, 1, 2)), 0.f, 1e-4f);
    EXPECT_EQ(body->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(SceneManager::GetActiveScene().FindByPath("Enemies")->layer(), 9);

    Probe* playerProbe = player->GetComponent<Probe>();
    EXPECT_EQ(playerProbe->mode, DataTest::Mode::Patrol);
    ASSERT_NE(playerProbe->settings, nullptr);
    EXPECT_FLOAT_EQ(playerProbe->settings->speed, 2.5f);
    // Comparing pointers, not contents, shows that the field and a direct Load share one object.
    EXPECT_EQ(playerProbe->settings, AssetDatabase::Load<DataTest::TestSettings>("settings/Tuning"));  // loaded once

    GameObject* hidden = SceneManager::GetActiveScene().FindByPath("Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(Probe::awakeCount, 5);  // Player, two guards and their guns; not Hidden's
}

// Player's target stands later in the file, so it cannot be resolved while Player itself is being
// read. The speed seen at Awake also has to be the override 7, not the template's 3, which fixes
// the order: create the tree, fill in fields and references, then wake.
TEST_F(SceneLoadingTest, ReferencesResolveAfterTheWholeTreeExists) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Main"), "");
    Probe* player = ProbeAt("Player");
    Probe* guard1 = ProbeAt("Enemies/Guard1");
    // The player names a guard that comes later in the file.
    EXPECT_EQ(player->target.Get(), guard1);
    // Every Awake ran after every field was loaded, so the guard's overridden speed was visible.
    EXPECT_FLOAT_EQ(player->targetSpeedAtAwake, 7.f);
}

// Both guards come from one template, but only the first has overrides. Checking them side by side
// shows that an override changes neither the template nor the other instance.
TEST_F(SceneLoadingTest, TemplateInstancesTakeOverridesAndResolveRefsPerInstance) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Main"), "");
    Scene& scene = SceneManager::GetActiveScene();
    for (const char* name : {"Enemies/Guard1", "Enemies/Guard2"}) {
        SCOPED_TRACE(name);
        GameObject* guard = scene.FindByPath(name);
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->tag(), "Enemy");
        EXPECT_EQ(guard->layer(), 9);
        Probe* probe = guard->GetComponent<Probe>();
        // "" and "Gun" in the template name this instance's own objects.
        EXPECT_EQ(probe->object.Get(), guard);
        // Guard1 and Guard2 each have a child called Gun, so the anchor must lead to the gun under
        // the same guard and not to the first one found in the scene.
        EXPECT_EQ(probe->anchor.Get(), &guard->transform().Find("Gun")->gameObject().transform());
    }
    Probe* guard1 = ProbeAt("Enemies/Guard1");
    Probe* guard2 = ProbeAt("Enemies/Guard2");
    EXPECT_FLOAT_EQ(guard1->speed, 7.f);  // override
    EXPECT_FLOAT_EQ(guard2->speed, 3.f);  // template value
    EXPECT_EQ(scene.FindByPath("Enemies/Guard1")->transform().localPosition(), Vector3(3, 0, 4));

    Probe* gun1 = ProbeAt("Enemies/Guard1/Gun");
    Probe* gun2 = ProbeAt("Enemies/Guard2/Gun");
    EXPECT_EQ(gun1->count, 5);
    // The same field is resolved from two starting points: a path in an override starts at the
    // scene, one in the template starts at the instance. Resolving both the same way would break
    // either this line or the check of gun2 below.
    EXPECT_EQ(gun1->target.Get(), ProbeAt("Player"));  // an override's ref is a scene path
    EXPECT_EQ(gun2->count, 1);
    EXPECT_EQ(gun2->target.Get(), guard2);  // the template's own ref, relative to the instance

    // Extra components and children of the instance.
    GameObject* guard1Object = scene.FindByPath("Enemies/Guard1");
    ASSERT_NE(guard1Object->GetComponent<DataTest::Marker>(), nullptr);
    EXPECT_FALSE(guard1Object->GetComponent<DataTest::Marker>()->enabled());
    EXPECT_NE(scene.FindByPath("Enemies/Guard1/Hat"), nullptr);
    // Guard1's added child must not reach the template, or Guard2 would have it too.
    EXPECT_EQ(scene.FindByPath("Enemies/Guard2/Hat"), nullptr);
}

}  // namespace
