#include "game/menus/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/MainMenuCanvas.h"

namespace Game {

void RegisterMenuTypes() { Engine::TypeRegistry::RegisterComponent<MainMenuCanvas>(); }

}  // namespace Game
