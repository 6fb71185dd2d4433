/*
 * Registers the HUD's component classes with the engine's type registry; LevelClearedPopUp has its
 * own entry beside its base PopUp, and a new HUD component needs a line here as well.
 */
#include "game/hud/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/hud/CashUI.h"
#include "game/hud/EnemyCounter.h"
#include "game/hud/KillCombinationView.h"
#include "game/hud/PlayerHealthbar.h"
#include "game/hud/PopUp.h"

namespace Game {

void RegisterHudTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<PlayerHealthbar>();
    TypeRegistry::RegisterComponent<CashUI>();
    TypeRegistry::RegisterComponent<EnemyCounter>();
    TypeRegistry::RegisterComponent<KillCombinationView>();
    TypeRegistry::RegisterComponent<PopUp>();
    TypeRegistry::RegisterComponent<LevelClearedPopUp>();
}

}  // namespace Game
