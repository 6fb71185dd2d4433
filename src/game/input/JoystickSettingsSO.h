#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "game/save/SaveEnums.h"

namespace Game::JoystickUI {

// The joystick's look and default behaviour. Radii are in reference-resolution units.
class JoystickSettingsSO final : public Engine::Asset {
    VELMORA_ASSET(JoystickSettingsSO)
public:
    float JoystickRadius = 150;
    float StickSpriteRadius = 30;
    // Used while the save record holds None.
    JoystickBehaviours DefaultJoystickBehaviour = JoystickBehaviours::Fixed;
    // The circle and knob are drawn and their visibility is switched.
    bool RenderJoystickOnUI = true;

    void Reflect(Engine::FieldVisitor& v) override;
    std::string Validate() const override;
};

}  // namespace Game::JoystickUI
