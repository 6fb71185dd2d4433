/*
 * Hands both ad components to the engine's type registry, so scene data can create them.
 */
#include "game/ads/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsPopUp.h"

namespace Game {

void RegisterAdTypes() {
    Engine::TypeRegistry::RegisterComponent<AdManager>();
    Engine::TypeRegistry::RegisterComponent<AdsPopUp>();
}

}  // namespace Game
