#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/enemies/states/BaseBehavior.h"

// Keeps the guard turned to the player and fires the gun every AttackCd, whether it points at the
// player yet or not.
class ShootingBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    void StartBehavior() override;
    void UpdateBehavior() override;
    void OnFinishBehavior() override;

private:
    Engine::Ref<Engine::Transform> target;  // the player, taken at start
};
