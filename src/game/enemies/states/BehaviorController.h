#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/enemies/states/BaseBehavior.h"
#include "game/enemies/states/BehaviorData.h"
#include "game/model/EnemyBehaviors.h"

// A guard's behaviour machine: one current behaviour, replaced by a fresh one on every switch and
// ticked once per frame after the ordinary updates. Death ends it for good. A fresh behaviour is built
// in the memory of a finished one of its kind (each kind's memory is made on waking), so switching
// allocates nothing.
class BehaviorController final : public Engine::Component {
    VELMORA_COMPONENT(BehaviorController)
public:
    ::BehaviorData BehaviorData;
    // A route object whose children, in order, are the patrol points when PatrolingPoints is empty.
    Engine::Ref<Engine::Transform> PatrolRoute;

    // Finishes the current behaviour and starts a new one of this kind; nothing after death.
    void SetBehavior(EnemyBehaviors behaviorType);
    void SetTargetPos(const Engine::Vector3& pos) { BehaviorData.TargetPos = pos; }
    // Ends the behaviour, stops the agent and throws the gun off with `pushVector` as its velocity.
    void OnDeath(const Engine::Vector3& pushVector);

    // The kind running now (a search that ended runs a patrol); false before the first switch.
    bool CurrentBehavior(EnemyBehaviors& kind) const;
    BaseBehavior* CurrentBehaviorObject() const { return currentBehavior.get(); }
    bool IsDead() const { return isDead; }

    // Level data the loader cannot judge: a patroller without a route, route points off the navmesh.
    // Logged with the guard's path and the field; the guard still runs (without a route it stands).
    void ReportRouteErrors(EnemyBehaviors initialBehavior) const;

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static constexpr size_t kKinds = 6;
    struct Finished {
        EnemyBehaviors kind;
        std::unique_ptr<BaseBehavior> behavior;
    };

    std::unique_ptr<BaseBehavior> Create(EnemyBehaviors kind);
    // Once no behaviour call is running: the finished behaviours become the spares of their kinds.
    void KeepFinished();

    std::unique_ptr<BaseBehavior> currentBehavior;
    EnemyBehaviors currentKind = EnemyBehaviors::Guard;
    // A behaviour replaced from inside its own call lives on until that call has returned.
    std::vector<Finished> finished;
    static constexpr size_t kSparesPerKind = 2;  // a switch to the kind already running takes the second
    std::unique_ptr<BaseBehavior> spares[kKinds][kSparesPerKind];
    int behaviorCallDepth = 0;
    bool behaviorWasInit = false;
    bool isDead = false;
};
