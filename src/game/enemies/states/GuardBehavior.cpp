/*
 * Logs the start and sets the guarding pose, nothing more.
 */
#include "game/enemies/states/GuardBehavior.h"

#include "engine/core/Log.h"

void GuardBehavior::StartBehavior() {
    Engine::Log::Info("guard start behavior");
    SetAnimationState(AnimationStates::GuardIdle01);
}
