#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

// Picks the virtual camera for the phase of play (the start camera until play begins, then the game
// camera) by priority, and shakes the live one through its noise stage on attacks, the creature's
// death and explosions. The highest priority drives the real camera, blending between shots. Shakes that
// follow each other add up, held under a ceiling that keeps the view's tilt to a few degrees and the
// ground's slide within the level framing's margin, so a chain of blasts never takes a wall off screen;
// the player's "screen shake" choice scales every shake.
class CameraController final : public Engine::Component, public Engine::NewestInstance<CameraController> {
    VELMORA_COMPONENT(CameraController)
public:
    enum class CameraType { StartCamera = 0, GameCamera = 1 };
    struct VirtualCam {
        CameraType type = CameraType::StartCamera;
        Engine::Ref<Engine::VirtualCamera> virtCam;
        void Reflect(Engine::FieldVisitor& v);
    };

    static constexpr int kActivePriority = 1000;

    std::vector<VirtualCam> cameras;
    Engine::Ref<Engine::Camera> mainCamera;
    float shakeDuration = 0.3f;  // seconds of real time
    float attackShakeAmplitude = 1.5f;
    float attackShakeFrequency = 3;
    float deathShakeAmplitude = 2.5f;
    float deathShakeFrequency = 5;
    float explosionShakeAmplitude = 3;
    float explosionShakeFrequency = 6;
    float maxShakeTilt = 2.5f;    // degrees the view may turn at most
    float maxShakeSlide = 0.45f;  // metres the point looked at may move at most

    Engine::Camera* Camera() const { return mainCamera.Get(); }
    Engine::VirtualCamera* CurrentActiveCam() const { return currentActiveCam.Get(); }

    // Every entry of `type` gets the active priority and the last of them becomes the current camera;
    // every other entry gets 0. With no entry of `type` the current camera stays what it was.
    void SetCamera(CameraType type);
    Engine::VirtualCamera* FindCamera(CameraType type) const;
    // Full amplitude for shakeDuration - 0.1 s, then a fade to still over 0.1 s, in real time. A new
    // shake adds its amplitude to what is left of the running one and lasts its own full length.
    void DoShake(float amplitude, float frequency);
    // The highest amplitude gain `noise` may reach while it films from `distance` metres, looking down
    // with `downward` the sine of its pitch (a shallower look sweeps the ground further).
    float ShakeCeiling(const Engine::CameraNoise& noise, float distance, float downward = 1) const;
    // Listeners of PlayerAttackComponent.OnAttackPerformed, PlayerController.OnDeath and
    // ExplosionBarrel.OnExplode.
    void DoAttackShake() { DoShake(attackShakeAmplitude, attackShakeFrequency); }
    void DoDeathShake() { DoShake(deathShakeAmplitude, deathShakeFrequency); }
    void DoExplosionShake() { DoShake(explosionShakeAmplitude, explosionShakeFrequency); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGamePlayStarted() { SetCamera(CameraType::GameCamera); }

    Engine::Ref<Engine::VirtualCamera> currentActiveCam;
};

VELMORA_ENUM(CameraController::CameraType, {"StartCamera", 0}, {"GameCamera", 1})
