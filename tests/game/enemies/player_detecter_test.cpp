/*
 * Checks that a trigger zone announces a collider once on entering and once on leaving, by moving
 * a crate in and out and recording the static events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerDetecter.h"
#include "support/EngineFixture.h"

namespace {

class PlayerDetecterTest : public Test::EngineFixture {};

TEST_F(PlayerDetecterTest, AnyColliderEnteringOrLeavingTheTriggerIsAnnounced) {
    std::vector<std::string> events;
    PlayerDetecter::OnPlayerDetected.Add(nullptr, this, [&] { events.push_back("detected"); });
    PlayerDetecter::OnPlayerUndetected.Add(nullptr, this, [&] { events.push_back("undetected"); });

    auto* zone = Engine::GameObject::Create("Zone");
    zone->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
    zone->AddComponent<PlayerDetecter>();
    auto* crate = Engine::GameObject::Create("Crate");  // not the player: it counts all the same
    crate->transform().SetPosition({5, 0, 0});
    crate->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    // Kinematic, so the crate stays where the test puts it.
    crate->AddComponent<Engine::Rigidbody>()->SetKinematic(true);

    Step(0.02f, 2);
    EXPECT_TRUE(events.empty());
    crate->transform().SetPosition({0, 0, 0});
    // Two frames pass at each position, so an event repeated while the crate rests would show as
    // an extra entry.
    Step(0.02f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"detected"}));
    crate->transform().SetPosition({5, 0, 0});
    Step(0.02f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"detected", "undetected"}));

    // The handlers hold a reference to the local events list, so they must leave the static events
    // before it goes out of scope.
    PlayerDetecter::OnPlayerDetected.Remove(nullptr, this);
    PlayerDetecter::OnPlayerUndetected.Remove(nullptr, this);
}

}  // namespace
