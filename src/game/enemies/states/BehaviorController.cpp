/*
 * Runs a guard through one behaviour object at a time: a switch builds the next, finishes the old
 * and starts the new, and the late update ticks it. A behaviour may switch from inside its own
 * call, so replaced objects wait in a list and become reusable spares only when the outermost call
 * has returned. Waking has to come before the first switch, as it fills the data the behaviours
 * refer to. After death both switches and ticks are refused.
 */
#include "game/enemies/states/BehaviorController.h"

#include <glm/geometric.hpp>

#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMesh.h"
#include "game/enemies/EnemyTuning.h"
#include "game/enemies/states/FleeingBehavior.h"
#include "game/enemies/states/GuardBehavior.h"
#include "game/enemies/states/MeleeAttackingBehavior.h"
#include "game/enemies/states/PatrolingBehavior.h"
#include "game/enemies/states/SearchingBehavior.h"
#include "game/enemies/states/ShootingBehavior.h"

namespace {
// How far above or beside the navmesh a patrol point may stand.
constexpr float kRoutePointTolerance = 0.5f;
}  // namespace

void BehaviorController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "BehaviorData", BehaviorData);
    Engine::Field(v, "PatrolRoute", PatrolRoute);
}

void BehaviorController::ReflectPlayState(Engine::FieldVisitor& v) {
    // The visitor gets local copies, so a value it writes does not reach the running machine.
    EnemyBehaviors kind{};
    if (CurrentBehavior(kind)) Engine::Field(v, "behavior", kind);
    bool dead = isDead;
    Engine::Field(v, "isDead", dead);
}

void BehaviorController::Awake() {
    // Behaviours keep a reference to this data and dereference T without a check, so it is set
    // before any of them is built below.
    BehaviorData.T = &transform();
    BehaviorData.BehaviorController = this;
    if (BaseWeapon* weapon = BehaviorData.Weapon.Get()) weapon->Init(EnemyTuning(&GlobalSettings::EnemyBulletDamage));
    // The points are all gathered before any is moved: a new parent would change the child list
    // being walked here.
    if (BehaviorData.PatrolingPoints.empty())
        if (const Engine::Transform* route = PatrolRoute.Get())
            for (Engine::Transform* point : route->children()) BehaviorData.PatrolingPoints.emplace_back(point);
    // Points placed under the guard would walk with it: they move to the guard's parent, staying put
    // in the world. Points elsewhere (a route shared by several guards) stay where they are.
    for (const auto& ref : BehaviorData.PatrolingPoints)
        if (Engine::Transform* point = ref.Get(); point && point != &transform() && point->IsChildOf(transform()))
            point->SetParent(transform().parent(), true);
    // Every kind's memory is made now, so a guard's first chase or first shot allocates nothing.
    std::unique_ptr<BaseBehavior> made[kKinds][kSparesPerKind];
    for (size_t i = 0; i < kKinds; ++i)
        for (auto& m : made[i]) m = Create(static_cast<EnemyBehaviors>(i));  // no spares yet: each is new
    // Stored only once all 12 exist. Put away at once, the first of a kind would be the spare that
    // the second Create rebuilds, leaving one block per kind instead of two.
    for (size_t i = 0; i < kKinds; ++i)
        for (size_t j = 0; j < kSparesPerKind; ++j) spares[i][j] = std::move(made[i][j]);
    finished.reserve(kKinds * kSparesPerKind);
}

void BehaviorController::ReportRouteErrors(EnemyBehaviors initialBehavior) const {
    const auto& points = BehaviorData.PatrolingPoints;
    if (initialBehavior == EnemyBehaviors::Patroling && points.empty())
        Engine::Log::Error(
            "BehaviorController on '{}': a patroller without a route (field 'BehaviorData.PatrolingPoints' "
            "is empty and 'PatrolRoute' names no object with points); it stands where it is",
            gameObject().Path());
    if (!Engine::NavMesh::HasData()) return;
    // The agent's own areas count: a point on navmesh this guard may not enter is reported too.
    const int areaMask = BehaviorData.NavMeshAgent ? BehaviorData.NavMeshAgent->areaMask : Engine::kAllAreas;
    for (size_t i = 0; i < points.size(); ++i) {
        const Engine::Transform* point = points[i].Get();
        if (!point) continue;
        Engine::NavMeshHit hit;
        if (Engine::NavMesh::SamplePosition(point->position(), hit, kRoutePointTolerance, areaMask)) continue;
        const Engine::Vector3 p = point->position();
        Engine::Log::Error(
            "BehaviorController on '{}': field 'BehaviorData.PatrolingPoints' [{}], '{}' at ({}, {}, {}), "
            "is off the navmesh; the guard goes only as near as it can",
            gameObject().Path(), i, point->gameObject().Path(), p.x, p.y, p.z);
    }
}

// Leaves `kind` untouched when it returns false.
bool BehaviorController::CurrentBehavior(EnemyBehaviors& kind) const {
    if (!behaviorWasInit) return false;
    kind = currentKind;
    return true;
}

namespace {
// A behaviour of type B, in the spare's memory when there is a spare (always a B: spares are kept by
// kind). The old object ends and the new one begins in its place; the allocation stays.
template <class B>
std::unique_ptr<BaseBehavior> Fresh(std::unique_ptr<BaseBehavior>& spare, BehaviorData& data) {
    if (!spare) return std::make_unique<B>(data);
    // Released first, so that the pointer does not free the block. The cast is right only while
    // each spare sits under its own kind.
    B* place = static_cast<B*>(spare.release());
    place->~B();
    return std::unique_ptr<BaseBehavior>(new (place) B(data));
}
}  // namespace

std::unique_ptr<BaseBehavior> BehaviorController::Create(EnemyBehaviors kind) {
    const auto i = static_cast<size_t>(kind);
    // A negative value becomes a huge size_t and is turned away here as well.
    if (i >= kKinds) return nullptr;
    // The last filled slot wins. With both empty this stays on an empty one, and Fresh allocates:
    // that takes a further switch to the same kind before the outermost call has returned.
    std::unique_ptr<BaseBehavior>* spare = &spares[i][0];
    for (auto& s : spares[i])
        if (s) spare = &s;
    switch (kind) {
        case EnemyBehaviors::Guard: return Fresh<GuardBehavior>(*spare, BehaviorData);
        case EnemyBehaviors::Patroling: return Fresh<PatrolingBehavior>(*spare, BehaviorData);
        case EnemyBehaviors::Fleeing: return Fresh<FleeingBehavior>(*spare, BehaviorData);
        case EnemyBehaviors::Searching: return Fresh<SearchingBehavior>(*spare, BehaviorData);
        case EnemyBehaviors::MeleeAttacking: return Fresh<MeleeAttackingBehavior>(*spare, BehaviorData);
        case EnemyBehaviors::Shooting: return Fresh<ShootingBehavior>(*spare, BehaviorData);
    }
    return nullptr;
}

void BehaviorController::KeepFinished() {
    for (Finished& f : finished)
        for (auto& s : spares[static_cast<size_t>(f.kind)])
            if (!s) {
                s = std::move(f.behavior);
                break;
            }
    // An object that found both slots full is deleted here. One kept as a spare has not been
    // destroyed yet: its destructor runs when its memory is reused or the controller goes, so
    // whatever must stop with the behaviour has to stop in OnFinishBehavior.
    finished.clear();
}

void BehaviorController::SetBehavior(EnemyBehaviors behaviorType) {
    if (isDead) return;
    // Built before the current behaviour finishes, so an unknown value leaves that one running. A
    // behaviour's constructor therefore runs while its predecessor is still active.
    std::unique_ptr<BaseBehavior> next = Create(behaviorType);
    if (!next) {
        Engine::Log::Error("BehaviorController on '{}': no behaviour has the value {}", gameObject().Path(),
                           static_cast<int>(behaviorType));
        return;
    }
    ++behaviorCallDepth;
    if (behaviorWasInit) currentBehavior->OnFinishBehavior();
    behaviorWasInit = true;
    if (currentBehavior) finished.push_back({currentKind, std::move(currentBehavior)});
    currentBehavior = std::move(next);
    currentKind = behaviorType;
    // The kind is already the new one here. StartBehavior may switch again, in which case
    // currentBehavior is another object once it returns.
    currentBehavior->StartBehavior();
    // A switch made from a tick raises the depth from 1 to 2 and back to 1, so nothing is recycled
    // here; LateUpdate brings it to 0 and does it, when the old behaviour's code has returned.
    if (--behaviorCallDepth == 0) KeepFinished();
}

void BehaviorController::LateUpdate() {
    if (!behaviorWasInit || isDead) return;
    ++behaviorCallDepth;
    currentBehavior->UpdateBehavior();
    if (--behaviorCallDepth == 0) KeepFinished();
}

void BehaviorController::OnDeath(const Engine::Vector3& pushVector) {
    if (isDead) return;
    // Finished while the agent is still enabled and before the flag is set. The object itself is
    // kept, so a death that comes from its own call does not destroy it, and CurrentBehavior goes
    // on naming the last kind.
    if (behaviorWasInit) currentBehavior->OnFinishBehavior();
    isDead = true;
    if (Engine::NavMeshAgent* agent = BehaviorData.NavMeshAgent.Get()) {
        agent->SetEnabled(false);
        agent->speed = 0;
    }
    if (BaseWeapon* weapon = BehaviorData.Weapon.Get()) weapon->FlyOff(pushVector);
}
