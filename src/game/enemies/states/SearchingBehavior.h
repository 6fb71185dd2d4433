#pragma once
#include "game/enemies/states/BaseBehavior.h"

// Walks to where the player was last seen, then patrols.
class SearchingBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    void StartBehavior() override;
    void OnDestinationReached() override;
};
