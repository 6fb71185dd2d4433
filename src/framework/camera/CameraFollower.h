#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/camera/CameraFOVHandler.h"
#include "framework/camera/CameraPOVData.h"
#include "framework/camera/ObjectShake.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/widgets/CallbackChain.h"

namespace Game::Core {

// A camera rig of three transforms: the system holder (this object, moved after the target in world
// space), the camera holder (the camera's parent, posed by the points of view) and the camera. It
// switches points of view along curves, hands over to new targets and flies along queued focus points.
class CameraFollower final : public MonoSingleton<CameraFollower> {
    VELMORA_COMPONENT(CameraFollower)
public:
    using Callback = std::function<void()>;

    static inline Engine::Event<> OnPOVChangeStart{"CameraFollower.OnPOVChangeStart"};
    static inline Engine::Event<> OnPOVChangeEnd{"CameraFollower.OnPOVChangeEnd"};
    static inline Engine::Event<> OnFocusStart{"CameraFollower.OnFocusStart"};
    static inline Engine::Event<> OnFocusFinished{"CameraFollower.OnFocusFinished"};
    static inline Engine::Event<const CameraFocusPoint&> OnFocused{"CameraFollower.OnFocused"};

    // The one follower; null when none is live.
    static CameraFollower* instance() { return ExistingInstance(); }

    bool CopyFollowTargetRotation = false;
    float FollowPositionLerp = 10;  // per second
    float FollowRotationLerp = 10;
    std::vector<CameraPOVData> CameraPOV_s;  // the first applies when created

    Engine::Transform* FollowTarget() const { return _followTarget.Get(); }
    // Drops a running hand-over; during a focus run it becomes the target to return to.
    void SetFollowTarget(Engine::Transform* target);
    bool IsFocusing() const { return Engine::RoutineScheduler::IsRunning(_focusRoutine); }
    ObjectShake* ShakeEffect() const { return _cameraShake.Get(); }
    Game::Core::CameraFOVHandler* CameraFOVHandler() const { return _cameraFOV.Get(); }
    Engine::Transform* CameraTransform() const { return _cameraTransform.Get(); }
    Engine::Camera* CameraComponent() const { return _cameraComponent.Get(); }
    Engine::Transform* HolderTransform() const { return &transform(); }
    const CameraPOVData* ActivePov() const { return _activePov ? &*_activePov : nullptr; }
    bool IsChangingPov() const { return Engine::RoutineScheduler::IsRunning(_povRoutine); }
    bool IsChangingTarget() const { return Engine::RoutineScheduler::IsRunning(_targetRoutine); }

    // Over `time` seconds of game time along the curves (the defaults when null); at once when not
    // above 0. Nothing happens when that point of view is already the active one.
    CameraFollower& ChangePov(const CameraPOVData& cameraPOV, float time = 0,
                              const Engine::AnimationCurve* positionCurve = nullptr,
                              const Engine::AnimationCurve* rotationCurve = nullptr);
    CameraFollower& ChangePov(int povIndex, float time = 0, const Engine::AnimationCurve* positionCurve = nullptr,
                              const Engine::AnimationCurve* rotationCurve = nullptr);
    CameraFollower& ChangePov(std::string_view povName, float time = 0,
                              const Engine::AnimationCurve* positionCurve = nullptr,
                              const Engine::AnimationCurve* rotationCurve = nullptr);
    // Moves over to `newTarget` after `changeDelay` seconds, over `changeTime` seconds, then follows it.
    CameraFollower& ChangeTarget(Engine::Transform* newTarget, float changeTime, float changeDelay = 0,
                                 const Engine::AnimationCurve* positionCurve = nullptr,
                                 const Engine::AnimationCurve* rotationCurve = nullptr);
    void AddFocusPoint(Engine::Transform* point, float focusTime);
    void AddFocusPoint(const CameraFocusPoint& focusPoint);

    // Called at once when no change runs; otherwise replaces / adds to the callback of the running one.
    void SetOnPOV_ChangedCallback(Callback callback);
    void AppendOnPOV_ChangedCallback(Callback callback);
    void AppendOnChangeTarget_FinishedCallback(Callback callback);

    virtual void ResetFollowPositionLerp() { FollowPositionLerp = _defaultFollowPositionLerp; }
    virtual void ResetFollowRotationLerp() { FollowRotationLerp = _defaultFollowRotationLerp; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine PovChange(CameraPOVData pov, float time, Engine::AnimationCurve positionCurve,
                              Engine::AnimationCurve rotationCurve);
    Engine::Routine TargetChange(Engine::Ref<Engine::Transform> newTarget, float changeTime, float changeDelay,
                                 Engine::AnimationCurve positionCurve, Engine::AnimationCurve rotationCurve);
    Engine::Routine FocusRun();
    // Flies the system holder to the target along the focus curve. Its rotation follows the target's
    // when `copyRotation`, else turns back to `returnRotation` when one is given.
    Engine::Routine Fly(Engine::Ref<Engine::Transform> target, float duration, bool copyRotation,
                        std::optional<Engine::Quaternion> returnRotation);
    void StopPovChange();
    void StopTargetChange();
    void SetCameraShakeIgnored(bool ignored);
    void FollowStep(const Engine::Transform& target, float positionRate, float rotationRate);

    Engine::Ref<Engine::Transform> _followTarget;
    Engine::Ref<Engine::Transform> _cameraTransform;
    Engine::Ref<ObjectShake> _cameraShake;
    Engine::Ref<Game::Core::CameraFOVHandler> _cameraFOV;
    Engine::AnimationCurve _changePOV_PositionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _changePOV_RotationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _changeTarget_PositionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _changeTarget_RotationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _focusPointMoveCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    Engine::RoutineHandle _povRoutine, _targetRoutine, _focusRoutine;
    Engine::Ref<Engine::Transform> _cameraHolder;
    Engine::Ref<Engine::Camera> _cameraComponent;
    std::optional<CameraPOVData> _activePov;
    float _defaultFollowPositionLerp = 10, _defaultFollowRotationLerp = 10;
    std::deque<CameraFocusPoint> _focusPoints;
    CameraFocusPoint _returnPoint;  // the return to the target after the focus points
    UI::CallbackChain _onPovChanged, _onTargetChangeFinished;
};

}  // namespace Game::Core
