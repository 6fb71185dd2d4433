/*
 * Adds AppStart to the engine's type registry as a component type.
 */
#include "game/app/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/AppStart.h"

namespace Game {

void RegisterAppStartTypes() { Engine::TypeRegistry::RegisterComponent<Core::AppStart>(); }

}  // namespace Game
