/*
 * Registers PlayerView alone with the engine's type registry, apart from the guard's view types.
 */
#include "game/view/PlayerViewRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "game/view/PlayerView.h"

namespace Game {

void RegisterPlayerViewTypes() { Engine::TypeRegistry::RegisterComponent<PlayerView>(); }

}  // namespace Game
