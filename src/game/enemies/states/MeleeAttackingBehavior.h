#pragma once
#include "game/enemies/states/BaseBehavior.h"

class PlayerController;

// Walks up to the player and swings; the blow lands on the swing's hit frame, and only on a player
// still within reach then.
class MeleeAttackingBehavior final : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;

    // Closer than 0.5, or than 1.1 × the stopping distance.
    bool IsCloseToPlayer() const;
    float StoppingDistance() const;

    void StartBehavior() override;
    void UpdateBehavior() override;
    void OnDestinationReached() override;
    void OnFinishBehavior() override;

private:
    void WalkToPlayer();
    void TryAttack();
    void OnMeleeAnimationHit();

    bool isWalking = false;      // a walk towards the player is under way
    bool playerReached = false;  // the last walk ended within reach
};
