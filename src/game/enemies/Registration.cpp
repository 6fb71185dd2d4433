#include "game/enemies/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/VisionSector.h"
#include "game/player/PlayerDetecter.h"

namespace Game {

void RegisterEnemyTypes() {
    Engine::TypeRegistry::RegisterComponent<VisionSector>();
    Engine::TypeRegistry::RegisterComponent<PlayerDetecter>();
}

}  // namespace Game
