#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/feel/FeelSettings.h"
#include "game/level/ExplosionBarrel.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/state/GameChannels.h"

namespace {
constexpr float kShakeFade = 0.1f;
constexpr float kDegToRad = 0.017453293f;
constexpr float kDefaultDistance = 15;  // metres, for a camera that looks at nothing

float Largest(const Engine::Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
// Both turns (or both shifts) may peak together.
float Across(const Engine::Vector3& v) { return std::hypot(v.x, v.y); }
}  // namespace

void CameraController::VirtualCam::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "type", type);
    Engine::Field(v, "virtCam", virtCam);
}

void CameraController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "cameras", cameras);
    Engine::Field(v, "mainCamera", mainCamera);
    Engine::Field(v, "shakeDuration", shakeDuration);
    Engine::Field(v, "attackShakeAmplitude", attackShakeAmplitude);
    Engine::Field(v, "attackShakeFrequency", attackShakeFrequency);
    Engine::Field(v, "deathShakeAmplitude", deathShakeAmplitude);
    Engine::Field(v, "deathShakeFrequency", deathShakeFrequency);
    Engine::Field(v, "explosionShakeAmplitude", explosionShakeAmplitude);
    Engine::Field(v, "explosionShakeFrequency", explosionShakeFrequency);
    Engine::Field(v, "maxShakeTilt", maxShakeTilt);
    Engine::Field(v, "maxShakeSlide", maxShakeSlide);
}

void CameraController::Awake() {
    BecomeNewest();
    if (Engine::Camera* real = mainCamera.Get()) {
        // The real camera takes its pose from the live virtual camera only through a director.
        if (!real->gameObject().GetComponent<Engine::CameraDirector>())
            real->gameObject().AddComponent<Engine::CameraDirector>();
    } else {
        Engine::Log::Error("CameraController on '{}': field 'mainCamera' names no camera", gameObject().Path());
    }
    for (size_t i = 0; i < cameras.size(); ++i)
        if (!cameras[i].virtCam)
            Engine::Log::Error("CameraController on '{}': cameras[{}] names no virtual camera", gameObject().Path(), i);
    SetCamera(CameraType::StartCamera);
    Game::Feel::ScreenShake();  // the choice read now, not at the first shake in play
    GameManagerChannels::OnGamePlayStarted.Add(this, &CameraController::OnGamePlayStarted);
    PlayerController::OnDeath.Add(this, &CameraController::DoDeathShake);
    PlayerAttackComponent::OnAttackPerformed.Add(this, &CameraController::DoAttackShake);
    ExplosionBarrel::OnExplode.Add(this, &CameraController::DoExplosionShake);
}

void CameraController::SetCamera(CameraType type) {
    for (VirtualCam& entry : cameras) {
        Engine::VirtualCamera* cam = entry.virtCam.Get();
        if (!cam) continue;
        if (entry.type == type) {
            cam->priority = kActivePriority;
            currentActiveCam = cam;
        } else {
            cam->priority = 0;
        }
    }
}

Engine::VirtualCamera* CameraController::FindCamera(CameraType type) const {
    // The first entry of the type is returned, even if its reference is empty. SetCamera makes the
    // last one current, so with duplicate entries the two can name different cameras.
    for (const VirtualCam& entry : cameras)
        if (entry.type == type) return entry.virtCam.Get();
    return nullptr;
}

void CameraController::DoShake(float amplitude, float frequency) {
    Engine::VirtualCamera* cam = currentActiveCam.Get();
    Engine::CameraNoise* noise = cam ? cam->noise() : nullptr;
    if (!noise) {
        Engine::Log::Warning("CameraController on '{}': {} to shake", gameObject().Path(),
                             cam ? "the active virtual camera '" + cam->gameObject().Path() + "' has no CameraNoise"
                                 : std::string("no active virtual camera"));
        return;
    }
    // What is left of a running shake carries into the new one, which then takes its whole length.
    const float left = noise->amplitudeGain;
    Engine::Tweens::Kill(noise, false);
    const Engine::Transform* target = cam->lookAt.Get();
    const float distance = target ? glm::length(cam->transform().position() - target->position()) : kDefaultDistance;
    const float downward = -cam->transform().forward().y;
    // The choice scales the ceiling too, so a low shake stays half a full one even where both reach it.
    const float scale = Game::Feel::ShakeScale();
    const float gain =
        std::min(left + std::max(amplitude, 0.f) * scale, ShakeCeiling(*noise, distance, downward) * scale);
    noise->amplitudeGain = gain;
    noise->frequencyGain = frequency;
    Engine::Tweens::To<float>(noise, 1.f, 0.f, kShakeFade,
                              [noise, gain](const float& x) { noise->amplitudeGain = gain * std::clamp(x, 0.f, 1.f); })
        .SetDelay(std::max(shakeDuration - kShakeFade, 0.f))
        .SetRealTime();
}

float CameraController::ShakeCeiling(const Engine::CameraNoise& noise, float distance, float downward) const {
    // At gain 1 the view turns by up to the noise's largest rotation and the point looked at slides by
    // its sideways shift plus what the turn sweeps at that distance, stretched along the ground by the
    // slant of the look.
    constexpr float kShallowest = 0.3f;
    const float turn = Largest(noise.rotationAmplitude);
    const float sweep = std::max(distance, 0.f) * std::tan(Across(noise.rotationAmplitude) * kDegToRad);
    const float slide = Across(noise.positionAmplitude) + sweep / std::clamp(downward, kShallowest, 1.f);
    float ceiling = std::numeric_limits<float>::infinity();
    if (turn > 0) ceiling = std::min(ceiling, std::max(maxShakeTilt, 0.f) / turn);
    if (slide > 0) ceiling = std::min(ceiling, std::max(maxShakeSlide, 0.f) / slide);
    return ceiling;
}
