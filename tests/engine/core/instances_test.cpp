/*
 * Checks the holders of shared instances: the first to claim, the newest to claim, and service
 * slots that live for the process or for one run. Their state is static and reached through types,
 * not objects, so the tests create components, let them claim a place and read back who holds it.
 * Runtime::Shutdown is called inside tests to show which holders a reset empties.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "support/EngineFixture.h"

using Engine::GameObject;

namespace {

class Keeper final : public Engine::Component {
    VELMORA_COMPONENT(Keeper)
};
// Takes the place only when Take is called, so the test decides the order apart from the order of
// creation.
class Newest final : public Engine::Component, public Engine::NewestInstance<Newest> {
    VELMORA_COMPONENT(Newest)
public:
    void Take() { BecomeNewest(); }
};

struct Service {
    virtual ~Service() = default;
    virtual int Kind() const = 0;
};
// Never defined: the tags just make two distinct service types, which keeps the process slot and
// the run slot apart.
struct ProcessTag;
struct RunTag;
template <class>
struct TaggedService : Service {};

using Process = Engine::ServiceSlot<TaggedService<ProcessTag>>;
using PerRun = Engine::ServiceSlot<TaggedService<RunTag>, Engine::SlotLife::Run>;

class InstancesTest : public Test::EngineFixture {};

}  // namespace

TEST_F(InstancesTest, TheFirstLiveInstanceKeepsThePlaceUntilItGoesOrTheRunEnds) {
    using First = Engine::FirstInstance<Keeper>;
    Keeper* a = GameObject::Create("A")->AddComponent<Keeper>();
    Keeper* b = GameObject::Create("B")->AddComponent<Keeper>();
    EXPECT_TRUE(First::Claim(a));
    EXPECT_TRUE(First::Claim(a)) << "claiming again is no conflict";
    // A refused claim is not queued. Once a is destroyed the place stands empty until b claims it
    // again.
    EXPECT_FALSE(First::Claim(b));
    First::Release(b);
    EXPECT_EQ(First::Instance(), a) << "only the holder gives the place up";
    Engine::Destroy(&a->gameObject());
    Step(0.02f);
    EXPECT_FALSE(First::HasInstance());
    EXPECT_TRUE(First::Claim(b));
    Engine::Runtime::Shutdown();
    EXPECT_FALSE(First::HasInstance()) << "the runtime's reset forgets it";
}

TEST_F(InstancesTest, TheNewestInstanceReplacesTheOneBefore) {
    Newest* a = GameObject::Create("A")->AddComponent<Newest>();
    Newest* b = GameObject::Create("B")->AddComponent<Newest>();
    a->Take();
    b->Take();
    EXPECT_EQ(Newest::Instance(), b);
    // b had replaced a, and a was not remembered, so destroying b leaves nobody in the place
    // although a is still alive.
    Engine::Destroy(&b->gameObject());
    Step(0.02f);
    EXPECT_EQ(Newest::Instance(), nullptr) << "the one before does not come back";
}

TEST_F(InstancesTest, AServiceSlotMakesItsDefaultOnceAndARunSlotForgetsAnInstalledOne) {
    struct Probe : TaggedService<ProcessTag> {
        int Kind() const override { return 3; }
    };
    // Equal addresses show that the second Get returns the object made by the first.
    EXPECT_EQ(&Process::Get<Probe>(), &Process::Get<Probe>());
    // Installing null empties the slot.
    Process::Install(nullptr);
    EXPECT_EQ(Process::Installed(), nullptr);

    struct Installed : TaggedService<RunTag> {
        int Kind() const override { return 4; }
    };
    struct Fallback : TaggedService<RunTag> {
        int Kind() const override { return 5; }
    };
    Process::Install(std::make_unique<Probe>());
    PerRun::Install(std::make_unique<Installed>());
    EXPECT_EQ(PerRun::Get<Fallback>().Kind(), 4);
    Engine::Runtime::Shutdown();
    EXPECT_EQ(PerRun::Get<Fallback>().Kind(), 5) << "a run slot makes its default again after the reset";
    EXPECT_EQ(Process::Installed()->Kind(), 3) << "a process slot keeps what was installed";
    // The process slot outlasts the reset, so the Probe is taken out by hand to keep it from
    // reaching later tests.
    Process::Install(nullptr);
}
