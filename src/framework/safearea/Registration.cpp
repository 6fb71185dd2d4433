/*
 * Enters the safe-area components into the engine's type registry, ahead of the loading of data
 * that names them.
 */
#include "framework/safearea/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/safearea/SafeArea.h"
#include "framework/safearea/SafeAreaManager.h"

namespace Game {

void RegisterSafeAreaTypes() {
    Engine::TypeRegistry::RegisterComponent<UI::SafeAreaManager>();
    Engine::TypeRegistry::RegisterComponent<UI::SafeArea>();
}

}  // namespace Game
