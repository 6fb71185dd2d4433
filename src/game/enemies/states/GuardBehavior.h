#pragma once
#include "game/enemies/states/BaseBehavior.h"

// Stands at its post in the guarding pose; the agent is left as it is.
class GuardBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    void StartBehavior() override;
};
