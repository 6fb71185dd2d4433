/*
 * Fills the engine's type registry with the component classes guards are built from, so it has to
 * run before one of them is looked up there. BaseEnemy itself is not registered, and a further
 * guard type needs its own call here.
 */
#include "game/enemies/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/EnemyFleer.h"
#include "game/enemies/EnemyGuardSniper.h"
#include "game/enemies/EnemyMelee.h"
#include "game/enemies/EnemyShooter.h"
#include "game/enemies/VisionSector.h"
#include "game/enemies/states/BehaviorController.h"
#include "game/player/PlayerDetecter.h"

namespace Game {

void RegisterEnemyTypes() {
    Engine::TypeRegistry::RegisterComponent<VisionSector>();
    Engine::TypeRegistry::RegisterComponent<PlayerDetecter>();
    Engine::TypeRegistry::RegisterComponent<BehaviorController>();
    Engine::TypeRegistry::RegisterComponent<EnemyMelee>();
    Engine::TypeRegistry::RegisterComponent<EnemyShooter>();
    Engine::TypeRegistry::RegisterComponent<EnemyGuardSniper>();
    Engine::TypeRegistry::RegisterComponent<EnemyFleer>();
}

}  // namespace Game
