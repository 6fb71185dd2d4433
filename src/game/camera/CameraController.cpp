#include "game/camera/CameraController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/state/GameChannels.h"
#include "game/level/ExplosionBarrel.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kShakeFade = 0.1f;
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
}

void CameraController::Awake() {
    instance = this;
    if (Engine::Camera* real = mainCamera.Get()) {
        // The real camera takes its pose from the live virtual camera only through a director.
        if (!real->gameObject().GetComponent<Engine::CameraDirector>()) real->gameObject().AddComponent<Engine::CameraDirector>();
    } else {
        Engine::Log::Error("CameraController on '{}': field 'mainCamera' names no camera", gameObject().Path());
    }
    for (size_t i = 0; i < cameras.size(); ++i)
        if (!cameras[i].virtCam)
            Engine::Log::Error("CameraController on '{}': cameras[{}] names no virtual camera", gameObject().Path(), i);
    SetCamera(CameraType::StartCamera);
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
    // A shake in progress ends at once, its amplitude at 0, so the new one starts whole.
    Engine::Tweens::Kill(noise, true);
    noise->amplitudeGain = amplitude;
    noise->frequencyGain = frequency;
    Engine::Tweens::To<float>(noise, 1.f, 0.f, kShakeFade,
                              [noise, amplitude](const float& x) { noise->amplitudeGain = amplitude * std::clamp(x, 0.f, 1.f); })
        .SetDelay(std::max(shakeDuration - kShakeFade, 0.f))
        .SetRealTime();
}
