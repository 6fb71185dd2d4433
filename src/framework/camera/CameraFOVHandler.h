#pragma once
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Game::Core {

// Animates a camera's field of view or orthographic size. A camera object that carries a virtual
// camera has its lens set there, since the director hands that lens to the real camera each frame.
class CameraFOVHandler final : public Engine::Component {
    VELMORA_COMPONENT(CameraFOVHandler)
public:
    // Records the camera and its current lens values (the reset targets).
    void Init(Engine::Camera* camera);
    Engine::Camera* Camera() const;
    float CurrentFOV() const;
    float CurrentOrthographicSize() const;
    // (2 × size × aspect, 2 × size)
    Engine::Vector2 GetOrthographicBounds() const;
    // The view's width and height at that distance.
    Engine::Vector2 GetFrustrumBounds(float atDistance) const;

    void ChangeFOV(float target);
    // Over changeTime seconds of game time, shaped by the curve (the handler's own when null).
    void ChangeFOV(float target, float changeTime, const Engine::AnimationCurve* curve = nullptr);
    void ChangeFOV(float target, float changeTime, Engine::Ease ease);
    void AddFOV(float fovAddValue) { ChangeFOV(CurrentFOV() + fovAddValue); }
    void AddFOV(float fovAddValue, float changeTime, const Engine::AnimationCurve* curve = nullptr) {
        ChangeFOV(CurrentFOV() + fovAddValue, changeTime, curve);
    }
    void AddFOV(float fovAddValue, float changeTime, Engine::Ease ease) {
        ChangeFOV(CurrentFOV() + fovAddValue, changeTime, ease);
    }
    void ResetFOV();
    void ResetFOV(float duration, const Engine::AnimationCurve* curve = nullptr) {
        ChangeFOV(_initFOV, duration, curve);
    }
    // Out by bounceDeltaFOV and back to endTarget (to the start value when endTarget is negative).
    void DoFOVBounce(float bounceDeltaFOV, float durationIn, float durationOut, float endTarget = -1);
    void DoFOVBounce(float bounceDeltaFOV, float durationIn, float durationOut, Engine::Ease easeIn,
                     Engine::Ease easeOut, float endTarget = -1);

    void ChangeOrthographicSize(float target);
    void ChangeOrthographicSize(float target, float changeTime, const Engine::AnimationCurve* curve = nullptr);
    void ChangeOrthographicSize(float target, float changeTime, Engine::Ease ease);
    void AddOrthographicSize(float addValue) { ChangeOrthographicSize(CurrentOrthographicSize() + addValue); }
    void AddOrthographicSize(float addValue, float changeTime, const Engine::AnimationCurve* curve = nullptr) {
        ChangeOrthographicSize(CurrentOrthographicSize() + addValue, changeTime, curve);
    }
    void ResetOrthographicSize();
    void ResetOrthographicSize(float duration, const Engine::AnimationCurve* curve = nullptr) {
        ChangeOrthographicSize(_initOrthograpicSize, duration, curve);
    }
    // The end target counts only when above 0.
    void DoOrthographicSizeBounce(float bounceDelta, float durationIn, float durationOut, float endTarget = -1);
    void DoOrthographicSizeBounce(float bounceDelta, float durationIn, float durationOut, Engine::Ease easeIn,
                                  Engine::Ease easeOut, float endTarget = -1);
    // The view becomes that many world units wide.
    void ChangeOrthographicSizeWorldX(float xViewWorldSize);
    void ChangeOrthographicSizeWorldX(float xViewWorldSize, float changeTime,
                                      const Engine::AnimationCurve* curve = nullptr);

    // Finishes a running change at once (its end value applies) and forgets it.
    void StopChangeFOV();
    bool IsChanging() const { return _contolSequence.IsActive(); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override { StopChangeFOV(); }

private:
    enum class Lens { FieldOfView, OrthographicSize };
    float Read(Lens lens) const;
    void Write(Lens lens, float value);
    void Change(Lens lens, float target, float changeTime, Engine::EaseFunction ease);
    void Bounce(Lens lens, float delta, float durationIn, float durationOut, float end, const Engine::Ease* eases);
    Engine::EaseFunction CurveEase(const Engine::AnimationCurve* curve) const;
    static Engine::EaseFunction EaseOf(Engine::Ease ease);
    float Aspect() const;

    Engine::AnimationCurve _changeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _initFOV = 60;
    float _initOrthograpicSize = 5;
    Engine::Ref<Engine::Camera> _targetCamera;
    Engine::Ref<Engine::VirtualCamera> _targetVirtualCamera;
    Engine::Tween _contolSequence;
    bool _inited = false;
};

}  // namespace Game::Core
