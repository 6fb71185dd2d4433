/*
 * Runs one test body over a list of app-wide services to check that each keeps a single live
 * instance. ServiceOf turns a component type into a Service record of plain functions, so the test
 * can add a copy and ask for the live one without knowing the type. The fixture provides two empty
 * scenes, since the rule must hold both within a scene and across a load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/helpers/CustomLog.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/time/TimeManager.h"
#include "framework/ui/UIManager.h"
#include "support/EngineFixture.h"

using Engine::GameObject;

namespace {

struct Service {
    const char* name;
    std::function<Engine::Component*(GameObject&)> add;
    std::function<Engine::Component*()> live;
};

// T has to be a component with a kTypeName and a static ExistingInstance(). The explicit return
// types turn both pointers into Component*, so the test can compare them directly.
template <class T>
Service ServiceOf() {
    return {T::kTypeName, [](GameObject& go) -> Engine::Component* { return go.AddComponent<T>(); },
            []() -> Engine::Component* { return T::ExistingInstance(); }};
}

class AppServiceTest : public Test::EngineFixture, public testing::WithParamInterface<Service> {
protected:
    // The builder adds no objects, and its empty string means success, as it does for
    // LoadSceneNow. A failed assertion here keeps the test body from running.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::SetSceneList({"Main", "Next"});
        Engine::SceneManager::SetBuilder([](Engine::Scene&) { return std::string(); });
        ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Main"), "");
    }
};

}  // namespace

// Every app-wide service: the first stays and survives a scene load; a copy that comes up later, in
// the same scene or in the next one, destroys its own object at creation.
TEST_P(AppServiceTest, ASecondCopyDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    const Service& service = GetParam();
    Engine::Component* first = service.add(*GameObject::Create("First"));
    ASSERT_EQ(service.live(), first);
    service.add(*GameObject::Create("SameScene"));
    // The frame stepped after the load lets the scene change happen, so the third copy is created
    // in "Next".
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    Step(0.02f);
    service.add(*GameObject::Create("NextScene"));
    Step(0.02f);
    EXPECT_EQ(GameObject::Find("SameScene"), nullptr);
    EXPECT_EQ(GameObject::Find("NextScene"), nullptr);
    EXPECT_EQ(service.live(), first) << service.name;
    // Living in the persistent scene is what lets the first copy outlast the load.
    EXPECT_EQ(&first->gameObject().scene(), &Engine::SceneManager::PersistentScene()) << service.name;
}

// To cover another service, add its ServiceOf entry. The type name becomes the test's suffix, so
// it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Services, AppServiceTest,
                         testing::Values(ServiceOf<Game::Core::RoutineHelper>(), ServiceOf<Game::CustomLog::Log>(),
                                         ServiceOf<Game::Core::TimeManager>(),
                                         ServiceOf<Game::Core::LoadScreenManager>(), ServiceOf<Game::UI::UIManager>(),
                                         ServiceOf<Game::Core::SceneSystem>(), ServiceOf<Game::Core::PoolManager>()),
                         [](const testing::TestParamInfo<Service>& param) { return std::string(param.param.name); });
