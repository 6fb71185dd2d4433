/*
 * Works out, from live door and coin objects, the points and the distance a reachability test
 * needs. Both door points are measured from the door's own transform, one behind it along its
 * forward and one at its trigger. The constants at the top stand in when a trigger box or the
 * player's capsule is not there to be read.
 */
#include "game/levelcheck/LevelReach.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/DoorOpener.h"
#include "game/level/PickUpCoin.h"
#include "game/player/PlayerController.h"

namespace Game::LevelCheck {
namespace {
// In front of the leaf and the wall it sits in, past the navmesh's margin along the wall.
constexpr float kDoorStandOff = 0.9f;
constexpr float kDefaultCreatureRadius = 0.35f;
constexpr float kDefaultTriggerDepth = 1.0f;
}  // namespace

Engine::Vector3 DoorApproach(const DoorOpener& door) {
    const Engine::Transform& t = door.transform();
    return t.position() - t.forward() * kDoorStandOff;
}

Engine::Vector3 DoorExit(const DoorOpener& door) {
    const Engine::Transform& t = door.transform();
    // The first trigger box wins and solid boxes are passed over; with no trigger box the point
    // lies 1.0 ahead of the door.
    for (const auto& c : door.gameObject().components())
        if (auto* box = dynamic_cast<const Engine::BoxCollider*>(c.get()); box && box->isTrigger()) {
            Engine::Vector3 p = t.TransformPoint(box->center());
            // The box centre may sit higher than the door's origin, so the height is taken from
            // the door itself.
            p.y = t.position().y;
            return p;
        }
    return t.position() + t.forward() * kDefaultTriggerDepth;
}

float CoinReach(const PickUpCoin& coin) {
    const Engine::SphereCollider* trigger = coin.trigger.Get();
    const PlayerController* player = PlayerController::Instance();
    const auto* body = player ? player->gameObject().GetComponent<Engine::CapsuleCollider>() : nullptr;
    // A coin without a trigger adds nothing: a trigger of 0.5 with no player present gives 0.5 +
    // 0.35 = 0.85.
    return (trigger ? trigger->radius() : 0.f) + (body ? body->radius() : kDefaultCreatureRadius);
}

}  // namespace Game::LevelCheck
