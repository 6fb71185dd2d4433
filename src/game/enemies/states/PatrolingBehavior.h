#pragma once
#include "game/enemies/states/BaseBehavior.h"

// Walks the route point by point, waiting one AutoSwitchingBehCooldown at each.
class PatrolingBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    void StartBehavior() override;
    void OnFinishBehavior() override;
    void UpdateBehavior() override;
    void OnDestinationReached() override;
    void CompleteBehavior() override;

private:
    bool isWalking = false;  // a leg is under way
};
