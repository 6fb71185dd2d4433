/*
 * Enters the touch input and joystick components and the joystick's settings asset in the engine's
 * type registry, the settings through the asset call instead.
 */
#include "game/input/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/input/Joystick.h"
#include "game/input/JoystickSettingsSO.h"
#include "game/input/PlayerInput.h"

namespace Game {

void RegisterInputTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Velmora::PlayerInput>();
    TypeRegistry::RegisterComponent<JoystickUI::Joystick>();
    TypeRegistry::RegisterAsset<JoystickUI::JoystickSettingsSO>();
}

}  // namespace Game
