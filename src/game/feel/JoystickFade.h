#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::JoystickUI {
class Joystick;
}

namespace Game::Feel {

// On the joystick, beside a CanvasGroup over its circle and knob: while the circle lies over the
// creature on screen, the joystick fades so the creature shows through. Off with "joystickFade".
class JoystickFade final : public Engine::Component {
    VELMORA_COMPONENT(JoystickFade)
public:
    float fadedAlpha = 0.3f;
    float fadeTime = 0.15f;  // seconds of real time, either way
    float reach = 1.1f;      // the circle's radii within which the creature counts as covered

    bool covering() const { return covering_; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool CoversCreature() const;

    JoystickUI::Joystick* joystick_ = nullptr;
    Engine::CanvasGroup* group_ = nullptr;
    bool covering_ = false;
};

}  // namespace Game::Feel
