/*
 * Hands the type registry four component classes and two asset classes through separate calls. A
 * class added to the level flow needs its own line in RegisterFlowTypes before data files can name
 * it.
 */
#include "game/flow/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/GameLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/save/SaveSystem.h"

namespace Game {

void RegisterFlowTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<GameManager>();
    TypeRegistry::RegisterComponent<LevelManager>();
    TypeRegistry::RegisterComponent<GameLoader>();
    TypeRegistry::RegisterComponent<Core::SaveSystem>();
    TypeRegistry::RegisterAsset<GlobalSettings>();
    TypeRegistry::RegisterAsset<MirkUpgradeSettings>();
}

}  // namespace Game
