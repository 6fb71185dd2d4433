/*
 * Enters the scene components into the engine's type registry, which must happen before a scene or
 * data file that names them is loaded.
 */
#include "framework/scenes/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/scenes/Initialization.h"
#include "framework/scenes/SceneSetupper.h"
#include "framework/scenes/SceneSystem.h"

namespace Game {

void RegisterSceneTypes() {
    Engine::TypeRegistry::RegisterComponent<Core::SceneSystem>();
    Engine::TypeRegistry::RegisterComponent<Core::SceneSetupper>();
    Engine::TypeRegistry::RegisterComponent<Core::Initialization>();
}

}  // namespace Game
