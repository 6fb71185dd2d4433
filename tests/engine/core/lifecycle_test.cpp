/*
 * Pins down when component callbacks run and in what order, and when destroyed objects really go.
 * Recorder writes each callback with its label into the global g_calls, which SetUp empties, and
 * the tests compare that list after stepping frames. Creating or activating objects acts at once,
 * while Start, Update and destruction wait for a Step. Several tests clear the list midway so that
 * what is compared covers only the phase in question.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> g_calls;

// The label separates instances in the shared list; every callback adds exactly one entry, so a
// repeated call shows up as a duplicate.
class Recorder : public Component {
    VELMORA_COMPONENT(Recorder)
public:
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    // Builds a scene of two objects in one batch, as a scene load does.
    void LoadTwoObjectScene() {
        SceneManager::SetSceneList({"S"});
        SceneManager::SetBuilder([](Scene& s) {
            s.CreateObject("A")->AddComponent<Recorder>("a");
            s.CreateObject("B")->AddComponent<Recorder>("b");
            // An empty string from the builder means success; any other text is the error that
            // LoadSceneNow returns.
            return std::string{};
        });
        ASSERT_EQ(SceneManager::LoadSceneNow("S"), "");
    }
};

TEST_F(LifecycleTest, EveryCreationHandlerOfASceneRunsBeforeAnyStartAndStartBeforeUpdate) {
    LoadTwoObjectScene();
    Step(0.02f);
    // Awake and OnEnable run as a pair for each object, a before b. Start then runs for both
    // before the first Update, so a Start may rely on every object of the scene being awake.
    const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                            "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedAtFirstActivation) {
    GameObject* go = GameObject::Create("Sleeper");
    // Switched off before the component is added, so adding it must not call Awake.
    go->SetActive(false);
    go->AddComponent<Recorder>("s");
    Step(0.02f);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Both calls have come without a Step: activation wakes the component directly.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    Step(0.02f);
    EXPECT_EQ(g_calls.back(), "s.Update");
    // Going off and on again adds OnDisable and OnEnable, but must not repeat Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    // Awake and Start run once only.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "s.Awake"), 1);
    Step(0.02f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "s.Start"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithTheParent) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>("c");
    // The child's own flag is on. It is the parent's flag that keeps it inactive and its component
    // asleep.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWithDisableThenDestroy) {
    GameObject* go = GameObject::Create("Doomed");
    go->AddComponent<Recorder>("d");
    Ref<GameObject> ref(go);
    Step(0.02f);
    // Drops the entries from Awake to the first Update, leaving just those of the destruction.
    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(go->IsDestroying());
    Step(0.02f);
    EXPECT_FALSE(ref);
    // No d.Update appears: an object marked for destruction gets no further update in the frame
    // that removes it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndLapsesTheirRefs) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    // Only the parent is destroyed by name. The Ref to the child's component must empty as well,
    // and no object may remain in the scene.
    Ref<Recorder> rec(child->AddComponent<Recorder>("c"));
    Destroy(parent);
    Step(0.02f);
    EXPECT_FALSE(rec);
    EXPECT_EQ(SceneManager::GetActiveScene().objects().size(), 0u);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly) {
    GameObject* go = GameObject::Create("X");
    auto* r = go->AddComponent<Recorder>("x");
    Step(0.02f);
    r->SetEnabled(false);
    // Cleared after SetEnabled, which has already recorded OnDisable, so an empty list afterwards
    // means no Update came.
    g_calls.clear();
    Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{}));
    r->SetEnabled(true);
    Step(0.02f);
    // Enabling again brings OnEnable and then Update, with no second Awake or Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.OnEnable", "x.Update"}));
}

TEST_F(LifecycleTest, RefToAReusedSlotReadsEmpty) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> old(a);
    Destroy(a);
    Step(0.02f);
    // Even if b takes the place of a in storage, the old Ref must not read as b: it stands for the
    // object it was made from.
    GameObject* b = GameObject::Create("B");  // may take the freed slot
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(b));
}

struct Thrower : Component {
    VELMORA_COMPONENT(Thrower)
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInAComponentIsLoggedAndTheFrameGoesOn) {
    // The thrower is created first, so its exception comes before the recorder's turn. The
    // recorder's Update shows that the rest of the frame still ran.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>("after");
    Step(0.02f);
    EXPECT_TRUE(LogContains("boom"));
    EXPECT_EQ(g_calls.back(), "after.Update");
}

}  // namespace
