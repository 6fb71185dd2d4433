/*
 * Tests at each update whether the joystick's circle lies over the creature on screen and moves
 * the CanvasGroup's alpha a step towards the matching target. Awake finds the Joystick and the
 * group, which the test and the fade then use unchecked, or else disables the component. The test
 * is made afresh each time, so a fade can turn back midway.
 */
#include "game/feel/JoystickFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/camera/CameraController.h"
#include "game/feel/FeelSettings.h"
#include "game/input/Joystick.h"
#include "game/player/PlayerController.h"

namespace Game::Feel {

void JoystickFade::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "fadedAlpha", fadedAlpha);
    Engine::Field(v, "fadeTime", fadeTime);
    Engine::Field(v, "reach", reach);
}

void JoystickFade::Awake() {
    joystick_ = gameObject().GetComponent<JoystickUI::Joystick>();
    group_ = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!joystick_ || !group_) {
        Engine::Log::Error("JoystickFade on '{}': needs a Joystick and a CanvasGroup on its object",
                           gameObject().Path());
        SetEnabled(false);
    }
}

bool JoystickFade::CoversCreature() const {
    const PlayerController* creature = PlayerController::Instance();
    const CameraController* controller = CameraController::Instance();
    const Engine::Camera* camera = controller ? controller->Camera() : nullptr;
    // Without a creature, a camera or a visible circle nothing counts as covered, so alpha climbs
    // back to 1.
    if (!creature || !camera || !joystick_->IsVisible()) return false;
    const Engine::Vector3 p = camera->WorldToScreenPoint(creature->transform().position());
    if (p.z <= 0) return false;  // behind the camera
    const float radius = joystick_->JoystickScaledBackgroundRadius() * reach;
    return glm::length(Engine::Vector2{p.x, p.y} - joystick_->CircleCenter()) <= radius;
}

void JoystickFade::Update() {
    covering_ = CueEnabled(Cue::JoystickFade) && CoversCreature();
    const float target = covering_ ? fadedAlpha : 1.0f;
    // The step is measured against a whole unit of alpha: with fadeTime 0.15, going from 1 to 0.3
    // takes 0.105 s. A fadeTime of 0 jumps at once.
    const float step = fadeTime > 0 ? Engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
    group_->alpha =
        group_->alpha < target ? std::min(group_->alpha + step, target) : std::max(group_->alpha - step, target);
}

}  // namespace Game::Feel
