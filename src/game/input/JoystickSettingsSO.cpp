#include "game/input/JoystickSettingsSO.h"

namespace Game::JoystickUI {

void JoystickSettingsSO::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "JoystickRadius", JoystickRadius);
    Engine::Field(v, "StickSpriteRadius", StickSpriteRadius);
    Engine::Field(v, "DefaultJoystickBehaviour", DefaultJoystickBehaviour);
    Engine::Field(v, "RenderJoystickOnUI", RenderJoystickOnUI);
}

// The strength is the finger's distance over the radius: a radius of 0 or less makes no joystick.
std::string JoystickSettingsSO::Validate() const {
    if (!(JoystickRadius > 0)) return "field 'JoystickRadius': must be above 0";
    if (!(StickSpriteRadius >= 0)) return "field 'StickSpriteRadius': must be 0 or more";
    return {};
}

}  // namespace Game::JoystickUI
