/*
 * Builds small object trees or takes templates by name, runs Instantiate on them and inspects what
 * ends up in the active scene. The first two tests cover success: references inside the copied
 * tree move to the copies, while references to other objects stay. The last two cover failure: the
 * call returns null, logs a reason and removes only what it had made itself. Probe supplies the
 * evidence through its reference fields, its recorded target speed and the shared awakeCount,
 * which must be zero when counting starts.
 */
#include <gtest/gtest.h>

#include "DataTest.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"

using namespace Engine;
using DataTest::Probe;

namespace {

// A type the registry does not know, so it cannot be copied.
class Unregistered : public Component {
    VELMORA_COMPONENT(Unregistered)
};

class InstantiateTest : public DataTest::Fixture {};

// The tree gets one reference of each kind: component to component, component to transform, a list
// mixing an outside object with the root itself, and one from the child to the outside. Inactive
// and disabled flags are set too, since a copy has to keep them.
TEST_F(InstantiateTest, CopyPointsInsideRefsAtTheCopiesAndKeepsOutsideOnes) {
    Probe* outside = GameObject::Create("Outside")->AddComponent<Probe>();
    GameObject* original = GameObject::Create("Guard");
    GameObject* gun = GameObject::Create("Gun", &original->transform());
    gun->transform().SetLocalPosition({0, 1, 0});
    gun->SetActive(false);
    Probe* root = original->AddComponent<Probe>();
    Probe* gunProbe = gun->AddComponent<Probe>();
    gunProbe->speed = 4;
    root->target = gunProbe;
    root->anchor = &gun->transform();
    root->peers = {outside, root};
    root->SetEnabled(false);
    gunProbe->target = outside;
    // Awake calls from the setup must not count, so the 1 expected below stands for the copied
    // root alone.
    Probe::awakeCount = 0;

    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*original, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The original was never moved, so its local position under the new parent gives 0 + 10 = 10
    // on x. A copy that kept its world position would sit at x = 0.
    EXPECT_EQ(copy->transform().position(), Vector3(10, 0, 0));

    GameObject* copiedGun = &copy->transform().Find("Gun")->gameObject();
    ASSERT_NE(copiedGun, gun);
    EXPECT_FALSE(copiedGun->activeSelf());
    Probe* copiedRoot = copy->GetComponent<Probe>();
    Probe* copiedGunProbe = copiedGun->GetComponent<Probe>();
    EXPECT_FALSE(copiedRoot->enabled());
    EXPECT_EQ(copiedRoot->target.Get(), copiedGunProbe);
    EXPECT_EQ(copiedRoot->anchor.Get(), &copiedGun->transform());
    EXPECT_EQ(copiedRoot->peers, (std::vector<Ref<Probe>>{outside, copiedRoot}));
    EXPECT_EQ(copiedGunProbe->target.Get(), outside);
    EXPECT_FLOAT_EQ(copiedGunProbe->speed, 4);
    // Awake ran once the whole copy existed with its fields (the inactive gun's waits for activation).
    EXPECT_EQ(Probe::awakeCount, 1);
    // The copied root read speed 4 through its target during Awake, so both the reference and the
    // other object's field were in place by then.
    EXPECT_FLOAT_EQ(copiedRoot->targetSpeedAtAwake, 4);
}

TEST_F(InstantiateTest, EachTemplateInstanceRefersToItsOwnObjects) {
    GameObject* parent = GameObject::Create("Pool");
    GameObject* a = Instantiate("templates/Guard", &parent->transform());
    // Without a parent argument the instance becomes a root object, which the null parent below
    // confirms.
    GameObject* b = Instantiate("templates/Guard");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Guard");
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
    for (GameObject* guard : {a, b}) {
        Probe* gun = guard->transform().Find("Gun")->gameObject().GetComponent<Probe>();
        EXPECT_EQ(gun->target.Get(), guard->GetComponent<Probe>());
        EXPECT_EQ(guard->GetComponent<Probe>()->object.Get(), guard);
        EXPECT_EQ(gun->transform().localPosition(), Vector3(0, 1, 0.5f));
    }
    // Two instances with a Probe on the guard and one on its gun give 2 * 2 = 4.
    EXPECT_EQ(Probe::awakeCount, 4);
}

TEST_F(InstantiateTest, FailureReturnsNullLogsAndLeavesNothingBehind) {
    GameObject* original = GameObject::Create("Odd");
    GameObject::Create("Child", &original->transform())->AddComponent<Unregistered>();
    // Counted after the original is built and before the first failing call, so a single leftover
    // object from any of the three failures changes the final count.
    const size_t objects = SceneManager::GetActiveScene().objects().size();

    EXPECT_EQ(Instantiate(*original), nullptr);
    EXPECT_TRUE(LogContains("object 'Odd/Child': component type 'Unregistered' is not registered"));
    EXPECT_EQ(Instantiate("templates/Nope"), nullptr);
    EXPECT_TRUE(LogContains("Instantiate('templates/Nope'): assets/templates/Nope.json: file not found"));
    EXPECT_EQ(Instantiate("templates/Loop"), nullptr);
    EXPECT_TRUE(LogContains("template 'templates/Loop' contains itself"));
    EXPECT_EQ(SceneManager::GetActiveScene().objects().size(), objects);
}

// A failed Instantiate inside a batch may undo only its own objects. Early was created in the same
// batch before the failure, so it must still be found afterwards and its Probe must wake exactly
// once.
TEST_F(InstantiateTest, FailureInsideAnOpenBatchKeepsTheBatchsOtherObjects) {
    GameObject* early = nullptr;
    {
        CreationBatch batch;
        early = GameObject::Create("Early");
        early->AddComponent<Probe>();
        EXPECT_EQ(Instantiate("templates/Nope"), nullptr);
    }
    ASSERT_EQ(SceneManager::GetActiveScene().FindByPath("Early"), early);
    EXPECT_EQ(Probe::awakeCount, 1);
}

}  // namespace
