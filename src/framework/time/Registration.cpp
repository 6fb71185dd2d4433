/*
 * Enters the time manager component into the engine's type registry when called.
 */
#include "framework/time/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/time/TimeManager.h"

namespace Game {

void RegisterTimeTypes() { Engine::TypeRegistry::RegisterComponent<Core::TimeManager>(); }

}  // namespace Game
