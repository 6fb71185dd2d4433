/*
 * Hands the analytics component to the engine's type registry for creation from data.
 */
#include "game/analytics/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/analytics/AnalyticsManager.h"

namespace Game {

void RegisterAnalyticsTypes() { Engine::TypeRegistry::RegisterComponent<AnalyticsManager>(); }

}  // namespace Game
