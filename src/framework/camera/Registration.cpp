/*
 * Hands the camera components to the engine's type registry in one call. A component that data
 * files should be able to name needs its own line here, and the call has to come before such data
 * is loaded.
 */
#include "framework/camera/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/camera/CameraFOVHandler.h"
#include "framework/camera/CameraFollower.h"
#include "framework/camera/ObjectShake.h"
#include "framework/camera/RotateTowardsCamera.h"

namespace Game {

void RegisterCameraFollowerTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Core::CameraFollower>();
    TypeRegistry::RegisterComponent<Core::CameraFOVHandler>();
    TypeRegistry::RegisterComponent<Core::ObjectShake>();
    TypeRegistry::RegisterComponent<Core::RotateTowardsCamera>();
    TypeRegistry::RegisterComponent<Core::RotateTowardsCameraJustForward>();
    TypeRegistry::RegisterComponent<Core::CanvasCameraAutoSetupper>();
}

}  // namespace Game
