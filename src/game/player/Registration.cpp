#include "game/player/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/animation/AnimationScript.h"
#include "game/animation/RandomAnimation.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/view/PlayerViewRegistration.h"

namespace Game {

void RegisterPlayerTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<PlayerController>();
    TypeRegistry::RegisterComponent<PlayerMovement>();
    TypeRegistry::RegisterComponent<PlayerAttackComponent>();
    TypeRegistry::RegisterComponent<AnimationScript>();
    TypeRegistry::RegisterComponent<PlayerAnimationScript>();
    TypeRegistry::RegisterComponent<RandomAnimation>();
    // The creature's template carries its looks: whoever can make a creature can make its view.
    RegisterPlayerViewTypes();
}

}  // namespace Game
