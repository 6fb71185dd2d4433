/*
 * Eases the rig's outer transform toward a followed target in LateUpdate, and runs coroutines that
 * pose the camera holder, hand over to another target or fly through queued focus points. An empty
 * _followTarget keeps LateUpdate out of the way: the hand-over and the focus run clear it while
 * they move the outer transform and set it again at their end. Point-of-view changes work on the
 * camera holder's local pose instead. Each coroutine clears its own handle before its closing
 * callbacks or event, so listeners see the work as finished and can start more.
 */
#include "framework/camera/CameraFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Game::Core {

namespace {
// Share of a timed move covered by this frame: 0.02 s of a 0.5 s move gives 0.04, so about 25
// frames. A duration of zero or less gives 1, which ends the calling loop after a single pass.
float Progress(float duration) { return duration > 0 ? Engine::Time::deltaTime() / duration : 1.f; }
}  // namespace

void CameraFollower::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "CopyFollowTargetRotation", CopyFollowTargetRotation);
    Engine::Field(v, "FollowPositionLerp", FollowPositionLerp);
    Engine::Field(v, "FollowRotationLerp", FollowRotationLerp);
    Engine::Field(v, "CameraPOV_s", CameraPOV_s);
    Engine::Field(v, "_followTarget", _followTarget);
    Engine::Field(v, "_cameraTransform", _cameraTransform);
    Engine::Field(v, "_cameraShake", _cameraShake);
    Engine::Field(v, "_cameraFOV", _cameraFOV);
    Engine::Field(v, "_changePOV_PositionCurve", _changePOV_PositionCurve);
    Engine::Field(v, "_changePOV_RotationCurve", _changePOV_RotationCurve);
    Engine::Field(v, "_changeTarget_PositionCurve", _changeTarget_PositionCurve);
    Engine::Field(v, "_changeTarget_RotationCurve", _changeTarget_RotationCurve);
    Engine::Field(v, "_focusPointMoveCurve", _focusPointMoveCurve);
}

void CameraFollower::Awake() {
    MonoSingleton::Awake();
    if (_awakeDestroyObj) return;
    Engine::Transform* camera = _cameraTransform.Get();
    if (!camera) {
        Engine::Log::Error("CameraFollower '{}': _cameraTransform is not set; the rig stays still",
                           gameObject().Path());
        SetEnabled(false);
        return;
    }
    // A camera without a parent acts as its own holder, so points of view then pose the camera
    // directly.
    _cameraHolder = camera->parent() ? camera->parent() : camera;
    _cameraComponent = camera->gameObject().GetComponent<Engine::Camera>();
    transform().SetParent(nullptr, true);
    // The values held at this moment are the ones the two Reset...Lerp methods bring back later.
    _defaultFollowPositionLerp = FollowPositionLerp;
    _defaultFollowRotationLerp = FollowRotationLerp;
    if (!_cameraFOV) _cameraFOV = camera->gameObject().AddComponent<Game::Core::CameraFOVHandler>();
    // Has to come before the ChangePov call below, which already sends a field of view to this
    // handler.
    _cameraFOV->Init(_cameraComponent.Get());
    if (CameraPOV_s.empty()) {
        // A rig set up without points of view keeps the pose it was given.
        const Engine::Transform& holder = *_cameraHolder;
        CameraPOV_s.push_back({"Default", holder.localPosition(), holder.localRotation(), 60});
    }
    // Index 0 exists by now in every case. Time 0 takes the immediate path, so the start and end
    // events both fire during Awake.
    ChangePov(0, 0);
}

// The lerp fields are rates per second: 10 at a 0.02 s frame closes a fifth of the remaining
// distance. At frames of 0.1 s or longer the position rate is capped at 1 and the rig lands on the
// target.
void CameraFollower::LateUpdate() {
    if (const Engine::Transform* target = _followTarget.Get())
        FollowStep(*target, FollowPositionLerp * Engine::Time::deltaTime(),
                   FollowRotationLerp * Engine::Time::deltaTime());
}

// Both rates are fractions of the remaining way, not speeds. The position rate is clamped here, so
// callers may pass values above 1 to land exactly on the target.
void CameraFollower::FollowStep(const Engine::Transform& target, float positionRate, float rotationRate) {
    Engine::Transform& holder = transform();
    holder.SetPosition(glm::mix(holder.position(), target.position(), std::clamp(positionRate, 0.f, 1.f)));
    if (CopyFollowTargetRotation) holder.SetRotation(Engine::Slerp(holder.rotation(), target.rotation(), rotationRate));
}

void CameraFollower::SetFollowTarget(Engine::Transform* target) {
    StopTargetChange();
    // _followTarget has to stay empty during a focus run, or LateUpdate would pull against the
    // flight. FocusRun copies the return point back into it when it ends.
    if (IsFocusing())
        _returnPoint.Point = target;
    else
        _followTarget = target;
}

// Points of view

CameraFollower& CameraFollower::ChangePov(const CameraPOVData& cameraPOV, float time,
                                          const Engine::AnimationCurve* positionCurve,
                                          const Engine::AnimationCurve* rotationCurve) {
    // Only names are compared: a point of view with the active name but another pose is ignored,
    // as is a repeated request while the change to it is still running.
    if (_activePov && _activePov->Name == cameraPOV.Name) return *this;
    _activePov = cameraPOV;
    OnPOVChangeStart.Invoke();
    Engine::Transform* holder = _cameraHolder.Get();
    if (!holder) return *this;
    // Comes before both paths below, since a change still running would overwrite the new pose in
    // the next frame. It also lifts the shake ban, so it must precede the call that sets it again.
    StopPovChange();
    if (time <= 0) {
        holder->SetLocalPosition(cameraPOV.CameraLocalPosition);
        holder->SetLocalRotation(cameraPOV.CameraLocalRotation);
        if (Game::Core::CameraFOVHandler* fov = _cameraFOV.Get()) fov->ChangeFOV(cameraPOV.FOV);
        OnPOVChangeEnd.Invoke();
        return *this;
    }
    // Stops a running shake, which puts its rest position back before PovChange reads the start
    // pose, and refuses new shakes until the change is over.
    SetCameraShakeIgnored(true);
    if (Game::Core::CameraFOVHandler* fov = _cameraFOV.Get()) fov->ChangeFOV(cameraPOV.FOV, time);
    const Engine::RoutineHandle handle =
        StartRoutine(PovChange(cameraPOV, time, positionCurve ? *positionCurve : _changePOV_PositionCurve,
                               rotationCurve ? *rotationCurve : _changePOV_RotationCurve));
    if (Engine::RoutineScheduler::IsRunning(handle)) _povRoutine = handle;
    return *this;
}

CameraFollower& CameraFollower::ChangePov(int povIndex, float time, const Engine::AnimationCurve* positionCurve,
                                          const Engine::AnimationCurve* rotationCurve) {
    if (povIndex < 0 || povIndex >= static_cast<int>(CameraPOV_s.size())) {
        // The message counts from one, so index 3 is reported as number 4. The current point of
        // view stays, whereas the lookup by name falls back to the first entry.
        Engine::Log::Error("POV number {0} doesn't exist", povIndex + 1);
        return *this;
    }
    // Taken as a copy because listeners of OnPOVChangeStart may alter CameraPOV_s, which would
    // leave a reference into it dangling.
    const CameraPOVData pov = CameraPOV_s[static_cast<size_t>(povIndex)];
    return ChangePov(pov, time, positionCurve, rotationCurve);
}

CameraFollower& CameraFollower::ChangePov(std::string_view povName, float time,
                                          const Engine::AnimationCurve* positionCurve,
                                          const Engine::AnimationCurve* rotationCurve) {
    // Tested before the lookup, so that an active point of view passed in as data and absent from
    // CameraPOV_s is not reported as missing.
    if (_activePov && _activePov->Name == povName) return *this;
    if (CameraPOV_s.empty()) {
        Engine::Log::Error("Didnt find POV with name {}. There are no POVs.", povName);
        return *this;
    }
    auto found = std::find_if(CameraPOV_s.begin(), CameraPOV_s.end(),
                              [povName](const CameraPOVData& p) { return p.Name == povName; });
    if (found == CameraPOV_s.end()) {
        Engine::Log::Error("Didnt find POV with name " + std::string(povName) +
                           ". Return 0 index = " + CameraPOV_s.front().Name + ".");
        found = CameraPOV_s.begin();
    }
    const CameraPOVData pov = *found;
    return ChangePov(pov, time, positionCurve, rotationCurve);
}

// Takes its arguments by value because the coroutine outlives the call that started it. Each pose
// is computed from the start pose and not from the previous frame, so the curves alone shape the
// path.
Engine::Routine CameraFollower::PovChange(CameraPOVData pov, float time, Engine::AnimationCurve positionCurve,
                                          Engine::AnimationCurve rotationCurve) {
    const Engine::Ref<Engine::Transform> holderRef = _cameraHolder;
    const Engine::Vector3 startPosition = holderRef->localPosition();
    const Engine::Quaternion startRotation = holderRef->localRotation();
    for (float p = 0; p < 1; p += Progress(time)) {
        Engine::Transform* holder = holderRef.Get();
        if (!holder) co_return;
        holder->SetLocalPosition(
            glm::mix(startPosition, pov.CameraLocalPosition, std::clamp(positionCurve.Evaluate(p), 0.f, 1.f)));
        holder->SetLocalRotation(Engine::Slerp(startRotation, pov.CameraLocalRotation, rotationCurve.Evaluate(p)));
        co_await Engine::NextFrame{};
    }
    // The loop leaves without evaluating the curves at 1: with a time of 1 s and 0.4 s frames it
    // samples 0, 0.4 and 0.8. This sets the exact end pose, whatever value the curves end on.
    if (Engine::Transform* holder = holderRef.Get()) {
        holder->SetLocalPosition(pov.CameraLocalPosition);
        holder->SetLocalRotation(pov.CameraLocalRotation);
    }
    // Cleared first, so that a callback which calls ChangePov does not make StopPovChange stop
    // this very routine. Shakes are allowed again before the callbacks for a similar reason: done
    // afterwards, it would undo the ban of a change they had just started.
    _povRoutine = {};
    SetCameraShakeIgnored(false);
    _onPovChanged.RunAndClear();
    OnPOVChangeEnd.Invoke();
}

// The callbacks of the interrupted change are dropped without being called, and OnPOVChangeEnd
// does not fire for it. The holder keeps its present pose, from which the next change starts.
void CameraFollower::StopPovChange() {
    if (!IsChangingPov()) return;
    StopRoutine(_povRoutine);
    _povRoutine = {};
    _onPovChanged.Clear();
    SetCameraShakeIgnored(false);
}

void CameraFollower::SetCameraShakeIgnored(bool ignored) {
    if (ObjectShake* shake = _cameraShake.Get()) shake->SetIgnoreShake(ignored);
}

void CameraFollower::SetOnPOV_ChangedCallback(Callback callback) {
    if (!IsChangingPov()) {
        if (callback) callback();
        return;
    }
    _onPovChanged.Set(std::move(callback));
}

void CameraFollower::AppendOnPOV_ChangedCallback(Callback callback) {
    if (!IsChangingPov()) {
        if (callback) callback();
        return;
    }
    _onPovChanged.Add(std::move(callback));
}

// Target hand-over

CameraFollower& CameraFollower::ChangeTarget(Engine::Transform* newTarget, float changeTime, float changeDelay,
                                             const Engine::AnimationCurve* positionCurve,
                                             const Engine::AnimationCurve* rotationCurve) {
    if (changeTime <= 0 || !newTarget) {
        // The delay is not applied on this path. A null target ends the following and leaves the
        // rig where it stands.
        SetFollowTarget(newTarget);
        // During a focus run the flight owns the holder; the new target is where it returns to.
        if (newTarget && !IsFocusing()) {
            transform().SetPosition(newTarget->position());
            if (CopyFollowTargetRotation) transform().SetRotation(newTarget->rotation());
        }
        return *this;
    }
    StopTargetChange();
    const Engine::RoutineHandle handle = StartRoutine(
        TargetChange(newTarget, changeTime, changeDelay, positionCurve ? *positionCurve : _changeTarget_PositionCurve,
                     rotationCurve ? *rotationCurve : _changeTarget_RotationCurve));
    if (Engine::RoutineScheduler::IsRunning(handle)) _targetRoutine = handle;
    return *this;
}

Engine::Routine CameraFollower::TargetChange(Engine::Ref<Engine::Transform> newTarget, float changeTime,
                                             float changeDelay, Engine::AnimationCurve positionCurve,
                                             Engine::AnimationCurve rotationCurve) {
    // The old target is still followed during the delay, because _followTarget is cleared only
    // afterwards. The start pose is therefore read after the wait, when the rig may have moved on.
    if (changeDelay > 0) co_await Engine::WaitForSeconds{changeDelay};
    Engine::Transform& holder = transform();
    const Engine::Vector3 startPosition = holder.position();
    const Engine::Quaternion startRotation = holder.rotation();
    _followTarget.Reset();
    for (float p = 0; p < 1; p += Progress(changeTime)) {
        const Engine::Transform* target = newTarget.Get();
        // Leaves the loop rather than the coroutine when the target is gone, so the closing steps
        // still run: the follow target becomes null and the callbacks are called.
        if (!target) break;
        const Engine::Vector3 point =
            glm::mix(startPosition, target->position(), std::clamp(positionCurve.Evaluate(p), 0.f, 1.f));
        // The lerp is used here without the frame time. At 10 it clamps to 1 and the rig sits
        // right on the curve; at 0.5 it covers half of the gap to the curve's point each frame.
        holder.SetPosition(glm::mix(holder.position(), point, std::clamp(FollowPositionLerp, 0.f, 1.f)));
        if (CopyFollowTargetRotation)
            holder.SetRotation(Engine::Slerp(
                holder.rotation(), Engine::Slerp(startRotation, target->rotation(), rotationCurve.Evaluate(p)),
                FollowRotationLerp));
        co_await Engine::NextFrame{};
    }
    if (const Engine::Transform* target = newTarget.Get()) FollowStep(*target, FollowPositionLerp, FollowRotationLerp);
    // Must precede SetFollowTarget, which calls StopTargetChange: with the handle still set, that
    // would stop this routine and discard the callbacks about to be run.
    _targetRoutine = {};
    // Following first, so the callbacks see the hand-over done and may start the next one.
    SetFollowTarget(newTarget.Get());
    _onTargetChangeFinished.RunAndClear();
}

// Drops the pending callbacks uncalled. If the move had already begun, _followTarget is empty and
// is not restored here; that is left to the caller's next step.
void CameraFollower::StopTargetChange() {
    if (!IsChangingTarget()) return;
    StopRoutine(_targetRoutine);
    _targetRoutine = {};
    _onTargetChangeFinished.Clear();
}

void CameraFollower::AppendOnChangeTarget_FinishedCallback(Callback callback) {
    if (!IsChangingTarget()) {
        if (callback) callback();
        return;
    }
    _onTargetChangeFinished.Add(std::move(callback));
}

// Focus runs

void CameraFollower::AddFocusPoint(Engine::Transform* point, float focusTime) {
    // The other fields keep their defaults: a flight of one second, no copied rotation and no
    // change of point of view.
    CameraFocusPoint focusPoint;
    focusPoint.Point = point;
    focusPoint.OnReachedPointFocusDuration = focusTime;
    AddFocusPoint(focusPoint);
}

void CameraFollower::AddFocusPoint(const CameraFocusPoint& focusPoint) {
    // Queued before the check, so a run in progress picks the point up by itself, even during its
    // return flight.
    _focusPoints.push_back(focusPoint);
    if (IsFocusing()) return;
    _returnPoint = {};
    _returnPoint.Point = _followTarget;
    _returnPoint.POV_Name = _activePov ? _activePov->Name : std::string{};
    // Cleared only after it was saved as the return point. From here on Fly moves the rig alone.
    _followTarget.Reset();
    const Engine::RoutineHandle handle = StartRoutine(FocusRun());
    if (Engine::RoutineScheduler::IsRunning(handle)) _focusRoutine = handle;
}

Engine::Routine CameraFollower::FocusRun() {
    OnFocusStart.Invoke();
    const Engine::Quaternion startRotation = transform().rotation();
    for (;;) {
        while (!_focusPoints.empty()) {
            // A copy, because the entry is popped below while its focus duration is still needed.
            const CameraFocusPoint point = _focusPoints.front();
            if (point.Point) {
                // One frame shorter than the flight: 1 s at 0.02 s frames becomes 0.98 s. With a
                // zero move duration the result is negative, which ChangePov treats as at once.
                if (!point.POV_Name.empty()) ChangePov(point.POV_Name, point.MoveDuration - Engine::Time::deltaTime());
                co_await Fly(point.Point, point.MoveDuration, point.CopyPointRotation, std::nullopt);
                OnFocused.Invoke(point);
            }
            _focusPoints.pop_front();
            if (point.Point && point.OnReachedPointFocusDuration > 0)
                co_await Engine::WaitForSeconds{point.OnReachedPointFocusDuration};
        }
        // Without a target to return to, the rig stays at the last focus point.
        if (!_returnPoint.Point) break;
        if (!_returnPoint.POV_Name.empty() && (!_activePov || _activePov->Name != _returnPoint.POV_Name))
            ChangePov(_returnPoint.POV_Name, _returnPoint.MoveDuration - Engine::Time::deltaTime());
        co_await Fly(_returnPoint.Point, _returnPoint.MoveDuration, CopyFollowTargetRotation,
                     CopyFollowTargetRotation ? std::nullopt : std::optional(startRotation));
        // Points added during the return flight send the run round again. The rotation to return
        // to remains the one from before the first flight.
        if (_focusPoints.empty()) break;
    }
    // State is settled before the event, so a listener that adds a focus point starts a new run
    // with the right return target, and its return point is not wiped afterwards.
    _focusRoutine = {};
    _followTarget = _returnPoint.Point;
    _returnPoint = {};
    OnFocusFinished.Invoke();
}

Engine::Routine CameraFollower::Fly(Engine::Ref<Engine::Transform> target, float duration, bool copyRotation,
                                    std::optional<Engine::Quaternion> returnRotation) {
    Engine::Transform& holder = transform();
    const Engine::Vector3 startPosition = holder.position();
    const Engine::Quaternion startRotation = holder.rotation();
    for (float p = 0; p < 1; p += Progress(duration)) {
        const Engine::Transform* point = target.Get();
        if (!point) co_return;
        const float c = _focusPointMoveCurve.Evaluate(p);
        const float k = std::clamp(c, 0.f, 1.f);
        // The curve value is applied twice, so the rig trails the curve early on and catches up as
        // k nears 1. Flying from 0 to 10 with k at 0.5, the curve's point is 5, and a rig at 2
        // moves to 3.5.
        holder.SetPosition(glm::mix(holder.position(), glm::mix(startPosition, point->position(), k), k));
        if (copyRotation) {
            holder.SetRotation(Engine::Slerp(holder.rotation(), Engine::Slerp(startRotation, point->rotation(), c), c));
        } else if (returnRotation && std::abs(glm::dot(holder.rotation(), *returnRotation)) < 0.999999f) {
            // Skipped once the rotation is practically back. The absolute value of the dot product
            // matters because a quaternion and its negative stand for the same rotation.
            holder.SetRotation(Engine::Slerp(holder.rotation(), Engine::Slerp(startRotation, *returnRotation, c), c));
        }
        co_await Engine::NextFrame{};
    }
    const Engine::Transform* point = target.Get();
    if (!point) co_return;
    holder.SetPosition(point->position());
    if (copyRotation)
        holder.SetRotation(point->rotation());
    else if (returnRotation)
        holder.SetRotation(*returnRotation);
}

}  // namespace Game::Core
