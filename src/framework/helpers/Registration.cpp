/*
 * Adds the helper components to the engine's type registry; a further component type needs its own
 * call here.
 */
#include "framework/helpers/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/helpers/CustomLog.h"
#include "framework/helpers/RoutineHelper.h"

namespace Game {

void RegisterHelperTypes() {
    Engine::TypeRegistry::RegisterComponent<Core::RoutineHelper>();
    Engine::TypeRegistry::RegisterComponent<CustomLog::Log>();
}

}  // namespace Game
