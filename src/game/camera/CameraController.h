#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

// Picks the virtual camera for the phase of play (the start camera until play begins, then the game
// camera) by priority, and shakes the live one through its noise stage on attacks, the creature's
// death and explosions. The highest priority drives the real camera, blending between shots.
class CameraController final : public Engine::Component {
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
    float attackShakeAmplitude = 3;
    float attackShakeFrequency = 3;
    float deathShakeAmplitude = 5;
    float deathShakeFrequency = 5;
    float explosionShakeAmplitude = 6;
    float explosionShakeFrequency = 6;

    static CameraController* Instance() { return instance.Get(); }
    Engine::Camera* Camera() const { return mainCamera.Get(); }
    Engine::VirtualCamera* CurrentActiveCam() const { return currentActiveCam.Get(); }

    // Every entry of `type` gets the active priority and the last of them becomes the current camera;
    // every other entry gets 0. With no entry of `type` the current camera stays what it was.
    void SetCamera(CameraType type);
    Engine::VirtualCamera* FindCamera(CameraType type) const;
    // Full amplitude for shakeDuration - 0.1 s, then a fade to still over 0.1 s, in real time.
    // A new shake cuts the running one short.
    void DoShake(float amplitude, float frequency);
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

    static inline Engine::Ref<CameraController> instance;
    Engine::Ref<Engine::VirtualCamera> currentActiveCam;
};

VELMORA_ENUM(CameraController::CameraType, {"StartCamera", 0}, {"GameCamera", 1})
