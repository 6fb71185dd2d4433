#include "game/enemies/states/SearchingBehavior.h"

#include "game/enemies/states/BehaviorController.h"

void SearchingBehavior::StartBehavior() { WalkTo(behaviorData.TargetPos); }

void SearchingBehavior::OnDestinationReached() {
    BaseBehavior::OnDestinationReached();
    // Last step: the switch finishes and drops this object.
    if (BehaviorController* controller = behaviorData.BehaviorController.Get())
        controller->SetBehavior(EnemyBehaviors::Patroling);
}
