/*
 * Scans the active scene once, sorts its objects by component and tests them against walls,
 * navmesh and blast chains, gathering problems instead of stopping at the first. Run sets the
 * order: the physics sync and the layer mask come before any wall probe, and the start position
 * before any spot is checked, because each spot is judged by a path from there. The lists only
 * grow during a run, so CheckActiveLevel builds a fresh Checker per call.
 */
#include "game/levelcheck/LevelCheck.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/DoorOpener.h"
#include "game/level/ExplosionBarrel.h"
#include "game/level/PickUpCoin.h"
#include "game/levelcheck/LevelReach.h"
#include "game/player/PlayerController.h"

namespace Game::LevelCheck {
namespace {
using Engine::Vector3;

// A character or route point this far across from the mesh still stands on it (the agents snap).
constexpr float kOnMesh = 0.35f;
// The door is reached from its approach point when the mesh comes this near to it.
constexpr float kDoorReach = 0.6f;
// The off-mesh message spells this distance out as "more than 3 m", so the two have to change
// together.
constexpr float kSearch = 3.f;       // how far the nearest mesh point is looked for
constexpr float kPointProbe = 0.1f;  // a route point is a spot, probed with this radius
constexpr float kBodyProbe = 0.25f;  // a guard's body
// Lifts the probe off the floor: a guard's sphere of radius 0.25 spans 0.25 to 0.75 above its spot
// and so does not touch the ground it stands on.
constexpr float kProbeHeight = 0.5f;

// Distance on the ground plane, height ignored: (0, 0, 0) and (3, 5, 4) are 5 apart. A spot above
// or below the mesh is thus judged by its sideways offset alone.
float Across(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class Checker {
public:
    std::vector<Problem> Run(Chain* largest) {
        Engine::Physics::SyncTransforms();
        obstacles = Engine::LayerBit(Engine::Layers::NameToLayer("Obstacle"));
        Collect();
        if (!Engine::NavMesh::HasData()) Add("(level)", "no navmesh was baked");
        if (!player) Add("(level)", "no creature (no object has a PlayerController)");
        if (guards.empty()) Add("(level)", "no guards: the level is won without play");
        if (doors.empty()) Add("(level)", "no exit door (no object has a DoorOpener)");
        // Nothing below can work without a start and a mesh, so the run ends here and `largest`
        // keeps what the caller had in it. Missing guards or doors alone do not stop the other
        // checks.
        if (!problems.empty() && (!player || !Engine::NavMesh::HasData())) return problems;

        start = player->transform().position();
        CheckSpot(player->gameObject(), start, kOnMesh, false, "the creature's start");
        for (BaseEnemy* guard : guards) {
            CheckSpot(guard->gameObject(), guard->transform().position(), kOnMesh, true, "guard");
            CheckRoute(*guard);
        }
        // A coin may lie as far off the mesh as the creature can still touch it from, so its
        // tolerance comes from the coin, not from kOnMesh.
        for (PickUpCoin* coin : coins)
            CheckSpot(coin->gameObject(), coin->transform().position(), CoinReach(*coin), false, "coin");
        for (DoorOpener* door : doors)
            CheckSpot(door->gameObject(), DoorApproach(*door), kDoorReach, false, "exit door");
        for (ExplosionBarrel* barrel : barrels) CheckBarrel(*barrel);
        CheckChains(largest);
        return problems;
    }

private:
    void Collect() {
        for (auto& go : Engine::SceneManager::GetActiveScene().objects()) {
            if (!go->activeInHierarchy() || go->IsDestroying()) continue;
            // With several players in the scene the last one in scene order is kept, and its
            // position becomes the start.
            if (auto* p = go->GetComponent<PlayerController>()) player = p;
            if (auto* g = go->GetComponent<BaseEnemy>()) guards.push_back(g);
            if (auto* c = go->GetComponent<PickUpCoin>()) coins.push_back(c);
            if (auto* d = go->GetComponent<DoorOpener>()) doors.push_back(d);
            if (auto* b = go->GetComponent<ExplosionBarrel>()) barrels.push_back(b);
        }
    }

    void Add(std::string path, std::string what) { problems.push_back({std::move(path), std::move(what)}); }

    // The first static obstacle a sphere at `center` touches, other than `self`'s own colliders.
    const Engine::Collider* WallAt(const Vector3& center, float radius, const Engine::GameObject* self) const {
        // `self` is left out because an object with a collider on the obstacle layer would
        // otherwise be reported as standing inside itself. Colliders attached to a rigidbody do
        // not count as walls.
        for (Engine::Collider* c :
             Engine::Physics::OverlapSphere(center, radius, obstacles, Engine::QueryTriggerInteraction::Ignore))
            if (&c->gameObject() != self && !c->attachedRigidbody()) return c;
        return nullptr;
    }

    // `what` at `spot` must stand on the mesh (within `reach` across) and be reachable from the start.
    void CheckSpot(const Engine::GameObject& owner, const Vector3& spot, float reach, bool body, const char* what) {
        // The tests run from wall to mesh to path, and the first failure returns, so one spot
        // yields at most one problem.
        const float probe = body ? kBodyProbe : kPointProbe;
        if (const Engine::Collider* wall = WallAt(spot + Vector3(0, kProbeHeight, 0), probe, &owner))
            return Add(owner.Path(), fmt::format("{} is inside the wall '{}'", what, wall->gameObject().Path()));
        Engine::NavMeshHit hit;
        // With a reach of 0.35, a nearest mesh point 0.30 across passes and one 0.40 across is
        // reported, although both lie within the search distance.
        if (!Engine::NavMesh::SamplePosition(spot, hit, kSearch) || Across(hit.position, spot) > reach)
            return Add(
                owner.Path(),
                fmt::format(
                    "{} at ({:.2f}, {:.2f}) is off the navmesh (nearest mesh point {} away, at most {:.2f} m allowed)",
                    what, spot.x, spot.z,
                    hit.hit ? fmt::format("{:.2f} m", Across(hit.position, spot)) : std::string("more than 3 m"),
                    reach));
        // The path goes to the mesh point found above, not to the spot itself, which may lie
        // slightly off the mesh. It is asked for last because `hit` holds a usable position only
        // after a successful sample.
        if (!Engine::NavMesh::PathExists(start, hit.position))
            Add(owner.Path(), fmt::format("{} at ({:.2f}, {:.2f}) cannot be reached from the creature's start", what,
                                          spot.x, spot.z));
    }

    void CheckRoute(const BaseEnemy& guard) {
        const BehaviorController* controller = guard.behaviorController.Get();
        if (!controller) return Add(guard.gameObject().Path(), "guard has no BehaviorController");
        const auto& points = controller->BehaviorData.PatrolingPoints;
        // Only a guard that starts out patrolling needs points; for others an empty list is fine.
        // Points that do exist are checked below whatever the guard's behavior.
        if (guard.currentBehavior == EnemyBehaviors::Patroling && points.empty())
            return Add(guard.gameObject().Path(),
                       "patrolling guard has no route points (its 'PatrolRoute' has no children)");
        for (const auto& ref : points) {
            if (const Engine::Transform* point = ref.Get())
                CheckSpot(point->gameObject(), point->position(), kOnMesh, false, "patrol point");
            else
                Add(guard.gameObject().Path(), "a patrol point names no object");
        }
    }

    void CheckBarrel(const ExplosionBarrel& barrel) {
        const Engine::CapsuleCollider* body = barrel.collider.Get();
        const Engine::Transform& t = barrel.transform();
        const float radius = body ? body->radius() : kBodyProbe;
        // The height is kept at two radii or more, so the cap centres below never swap sides.
        // Radius 0.4 and height 1.2 give offsets -0.2, 0 and 0.2, whose spheres cover -0.6 to 0.6
        // around the centre. Without a capsule all three offsets are 0 and one sphere resting on
        // the barrel's position is probed three times.
        const float height = body ? std::max(body->height(), 2 * radius) : 2 * radius;
        const Vector3 base = body ? t.TransformPoint(body->center()) : t.position() + Vector3(0, radius, 0);
        // The capsule as spheres at its two caps' centres and its middle.
        for (const float up : {radius - height / 2, 0.f, height / 2 - radius})
            if (const Engine::Collider* wall = WallAt(base + Vector3(0, up, 0), radius, &barrel.gameObject()))
                return Add(barrel.gameObject().Path(),
                           fmt::format("barrel is inside the wall '{}'", wall->gameObject().Path()));
    }

    void CheckChains(Chain* largest) {
        Chain chain = LargestChain();
        // Exactly half passes: 3 of 6 guards is a share of 0.5 and is accepted, 4 of 6 is reported
        // under the path of the guard that starts the chain.
        if (chain.Share() > kMaxChainShare) {
            std::string blasts;
            for (const std::string& b : chain.blasts) blasts += (blasts.empty() ? "" : ", ") + b;
            Add(chain.from,
                fmt::format(
                    "one death takes down {} of {} guards: the body sets off {} (at most half may fall to one chain)",
                    chain.downed, chain.guards, blasts));
        }
        // Moved out last, since the message above still reads the chain. The caller gets it
        // whether or not it was a problem.
        if (largest) *largest = std::move(chain);
    }

    int obstacles = 0;
    PlayerController* player = nullptr;
    Vector3 start{0, 0, 0};
    std::vector<BaseEnemy*> guards;
    std::vector<PickUpCoin*> coins;
    std::vector<DoorOpener*> doors;
    std::vector<ExplosionBarrel*> barrels;
    std::vector<Problem> problems;
};

}  // namespace

std::vector<Problem> CheckActiveLevel(Chain* largest) { return Checker{}.Run(largest); }

}  // namespace Game::LevelCheck
