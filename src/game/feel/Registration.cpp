/*
 * Enters the seven Game::Feel component classes included above in the engine's TypeRegistry, one
 * call per class, so a further component needs both its header and its own line here.
 */
#include "game/feel/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/feel/ConeLook.h"
#include "game/feel/EdgeMarkers.h"
#include "game/feel/FirstLevelGuide.h"
#include "game/feel/JoystickFade.h"
#include "game/feel/ReachCue.h"
#include "game/feel/SlowMoVignette.h"
#include "game/feel/SpottedCue.h"

namespace Game {

void RegisterFeelTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Feel::ConeLook>();
    TypeRegistry::RegisterComponent<Feel::SpottedCue>();
    TypeRegistry::RegisterComponent<Feel::SlowMoVignette>();
    TypeRegistry::RegisterComponent<Feel::JoystickFade>();
    TypeRegistry::RegisterComponent<Feel::EdgeMarkers>();
    TypeRegistry::RegisterComponent<Feel::ReachCue>();
    TypeRegistry::RegisterComponent<Feel::FirstLevelGuide>();
}

}  // namespace Game
