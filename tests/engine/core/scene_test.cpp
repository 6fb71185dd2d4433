/*
 * Checks scene loading: replacement at the end of a frame, objects that persist, loads in the
 * background, failed loads and moves between scenes. SetUp installs a builder that makes one
 * marked root for a scene, or an error for "Broken", and listens to the loaded and unloaded
 * events. Markers and listeners write to the global g_events, whose order the tests compare.
 * LoadScene only requests a load, so a Step must follow before the new scene can be seen, whereas
 * LoadSceneNow reports its result directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> g_events;

class Marker : public Component {
    VELMORA_COMPONENT(Marker)
public:
    void Awake() override { g_events.push_back("awake " + gameObject().scene().name()); }
    void OnDestroy() override { g_events.push_back("destroy " + gameObject().name()); }
};

class SceneTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        SceneManager::SetSceneList({"First", "Second", "Broken"});
        SceneManager::SetBuilder([](Scene& s) -> std::string {
            // Creates an object before failing, so that the test can check that a scene given up
            // halfway leaves no trace.
            if (s.name() == "Broken") {
                s.CreateObject("Half")->AddComponent<Marker>();
                return "Broken.json: object 'Half': bad data";
            }
            s.CreateObject(s.name() + "Root")->AddComponent<Marker>();
            return {};
        });
        SceneManager::sceneLoaded.Add(nullptr, &kTag,
                                      [](Scene& s, LoadSceneMode) { g_events.push_back("loaded " + s.name()); });
        SceneManager::sceneUnloaded.Add(nullptr, &kTag, [](Scene& s) { g_events.push_back("unloaded " + s.name()); });
    }
    // These events are static and the listeners have no owner that could lapse, so they are
    // removed by hand with the same null owner and tag.
    void TearDown() override {
        SceneManager::sceneLoaded.Remove(nullptr, &kTag);
        SceneManager::sceneUnloaded.Remove(nullptr, &kTag);
        EngineFixture::TearDown();
    }
    // Its address identifies the listeners of this fixture; the value is not used.
    static inline const int kTag = 0;
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAtTheEndOfTheFrameInOrder) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");  // not before the frame ends
    Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    g_events.clear();
    // Index 1 is "Second" in the list given in SetUp, since indices count from 0.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The old scene is taken down completely before the new one wakes, so objects of the two
    // scenes are not awake together. The loaded event comes last, when the new objects are already
    // awake.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"destroy FirstRoot", "unloaded First", "awake Second", "loaded Second"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", &keeper->transform());
    // Moves the object and its child into the persistent scene; the child needs no call of its
    // own.
    DontDestroyOnLoad(*keeper);
    Ref<GameObject> ref(keeper);
    SceneManager::LoadScene("First");
    Step(0.02f);
    SceneManager::LoadScene("Second");
    Step(0.02f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->scene().name(), "DontDestroyOnLoad");
    EXPECT_NE(ref->transform().Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Child")->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Holds the load back: progress stops at 0.9 and the old scene stays active for as long as
    // this is false.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed.Add(nullptr, &kTag, [&](AsyncOperation&) { completed = true; });
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    Step(0.02f, 3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    op->allowSceneActivation = true;
    // One frame after activation is allowed, the switch is made, progress reads 1 and the
    // completed event has been raised.
    Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneTest, FailedLoadKeepsTheCurrentSceneAndWakesNothing) {
    SceneManager::LoadScene("First");
    Step(0.02f);
    g_events.clear();
    EXPECT_EQ(SceneManager::LoadSceneNow("Broken"), "Broken.json: object 'Half': bad data");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    // The empty list also shows that the root of "First" was not destroyed, and that "Half" got no
    // OnDestroy, as it had never been awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{}));  // the half-built object never woke
}

TEST_F(SceneTest, UnknownSceneNamesAndIndicesAreErrors) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    // Three scenes are listed, so the valid indices are 0 to 2. Both 7 and -1 are refused with
    // false.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    EXPECT_TRUE(LogContains("'Nope' is not in the scene list"));
}

}  // namespace

// An object parented under one of another scene joins that scene: the load that replaces its old
// scene neither takes it nor, through it, the new parent; under a scene object it goes with the scene.
TEST_F(SceneTest, AnObjectParentedAcrossScenesGoesWithItsParentsScene) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Step(0.02f);
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(*keeper);
    GameObject* moved = GameObject::Create("Moved");
    GameObject* child = GameObject::Create("Child", &moved->transform());
    // The child is not mentioned, yet it must change scene along with its parent, because a whole
    // hierarchy belongs to one scene.
    moved->transform().SetParent(&keeper->transform(), false);
    EXPECT_EQ(&child->scene(), &SceneManager::PersistentScene());
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Step(0.02f);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    // Both pointers still match after "First" has been replaced, so the objects were kept and not
    // made again.
    EXPECT_EQ(GameObject::Find("Child"), child);

    // Now the other way: under a root of the active scene the child leaves the persistent scene
    // and shares that root's fate.
    child->transform().SetParent(&GameObject::Find("SecondRoot")->transform(), false);
    EXPECT_EQ(&child->scene(), &SceneManager::GetActiveScene());
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Step(0.02f);
    // Looked up by name, since the child has been destroyed with "Second" and its pointer may no
    // longer be used. Moved stays, as the child had been taken from under it.
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Moved"), moved);
}
