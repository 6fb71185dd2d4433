/*
 * Adds the three camera component types to the engine's type registry; a new camera component
 * needs its own line here to be registered.
 */
#include "game/camera/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/Billboard.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelFraming.h"

namespace Game {

void RegisterCameraTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CameraController>();
    TypeRegistry::RegisterComponent<Billboard>();
    TypeRegistry::RegisterComponent<LevelFraming>();
}

}  // namespace Game
