/*
 * Pins down the lifecycle of MonoSingleton with a small component of its own. The base Awake
 * decides whether an object is a surplus copy, and the tests read that decision, the count of
 * completed set-ups and the objects left after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/helpers/MonoSingleton.h"
#include "support/EngineFixture.h"

using Engine::GameObject;

namespace {
class Service final : public Game::Core::MonoSingleton<Service> {
    VELMORA_COMPONENT(Service)
public:
    int initialised = 0;
    bool destroyedAsCopy() const { return _awakeDestroyObj; }

protected:
    void Awake() override {
        MonoSingleton::Awake();
        // The base call returns normally on a copy, so a derived Awake has to check the flag
        // itself before it sets anything up.
        if (_awakeDestroyObj) return;
        ++initialised;
    }
};

class MonoSingletonTest : public Test::EngineFixture {};
}  // namespace

TEST_F(MonoSingletonTest, ASecondCopyDestroysItsOwnObjectAndTheFirstStays) {
    Service* first = GameObject::Create("First")->AddComponent<Service>();
    Service* copy = GameObject::Create("Copy")->AddComponent<Service>();
    EXPECT_TRUE(copy->destroyedAsCopy());
    EXPECT_EQ(copy->initialised, 0) << "a derived creation handler stops on a copy";
    // Destruction takes effect during the step; until then the copy can still be read, as the two
    // checks above do.
    Step(0.02f);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->initialised, 1);
}

TEST_F(MonoSingletonTest, InstanceCreatesAnObjectNamedAfterTheTypeOnlyWhenNoneExists) {
    Service* created = Service::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "Service");
    EXPECT_EQ(created->initialised, 1);
    EXPECT_EQ(Service::Instance(), created);
    Service::DeleteInstance();
    Step(0.02f);
    EXPECT_EQ(GameObject::Find("Service"), nullptr);
    EXPECT_FALSE(Service::HasInstance());
}

TEST_F(MonoSingletonTest, InstanceFindsOneThatHasNotWokenYet) {
    GameObject* sleeping = GameObject::Create("Sleeping");
    // An inactive object delays Awake, so the component has not woken when Instance is asked for
    // it.
    sleeping->SetActive(false);
    Service* placed = sleeping->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), placed);
    // Waking now must not mark it as a copy of itself, although Instance already returned it.
    sleeping->SetActive(true);
    EXPECT_FALSE(placed->destroyedAsCopy());
    EXPECT_EQ(placed->initialised, 1);
}
