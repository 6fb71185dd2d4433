#pragma once
#include "game/enemies/states/BaseBehavior.h"

// Runs a short way off, away from where the guard faced, then turns aside and stands.
class FleeingBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    void StartBehavior() override;
    void OnDestinationReached() override;
    void CompleteBehavior() override;
};
