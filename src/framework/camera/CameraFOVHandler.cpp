/*
 * Reads, writes and animates one of two lens values, the field of view or the orthographic size.
 * The public calls funnel into Change for a single move or Bounce for a move out and back. Both
 * keep their tween in the same handle, so a new change on either lens first finishes the one that
 * is running. Init comes before any of this, as it finds the cameras and records the values that
 * the reset calls return to.
 */
#include "framework/camera/CameraFOVHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Game::Core {

void CameraFOVHandler::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_changeCurve", _changeCurve);
    Engine::Field(v, "_targetCamera", _targetCamera);
}

void CameraFOVHandler::Awake() {
    // A handler given its camera in data works on its own; a follower initialises its handler itself.
    if (!_inited && _targetCamera) Init(_targetCamera.Get());
}

// A second call records whatever the lens shows at that moment, so calling it halfway through a
// change makes the halfway value the reset target. With a null camera Read falls back to the
// stored values, which therefore stay as they were.
void CameraFOVHandler::Init(Engine::Camera* camera) {
    _targetCamera = camera;
    _targetVirtualCamera = camera ? camera->gameObject().GetComponent<Engine::VirtualCamera>() : nullptr;
    _initFOV = Read(Lens::FieldOfView);
    _initOrthograpicSize = Read(Lens::OrthographicSize);
    _inited = true;
}

Engine::Camera* CameraFOVHandler::Camera() const { return _targetCamera.Get(); }
float CameraFOVHandler::CurrentFOV() const { return Read(Lens::FieldOfView); }
float CameraFOVHandler::CurrentOrthographicSize() const { return Read(Lens::OrthographicSize); }

float CameraFOVHandler::Read(Lens lens) const {
    // The virtual camera comes first because its lens overrides the real camera's each frame.
    if (const Engine::VirtualCamera* vc = _targetVirtualCamera.Get())
        return lens == Lens::FieldOfView ? vc->fieldOfView : vc->orthographicSize;
    if (const Engine::Camera* cam = _targetCamera.Get())
        return lens == Lens::FieldOfView ? cam->fieldOfView : cam->orthographicSize;
    return lens == Lens::FieldOfView ? _initFOV : _initOrthograpicSize;
}

// Both cameras are written, so the real one shows the value at once instead of waiting for the
// director to copy it.
void CameraFOVHandler::Write(Lens lens, float value) {
    if (Engine::VirtualCamera* vc = _targetVirtualCamera.Get())
        (lens == Lens::FieldOfView ? vc->fieldOfView : vc->orthographicSize) = value;
    if (Engine::Camera* cam = _targetCamera.Get())
        (lens == Lens::FieldOfView ? cam->fieldOfView : cam->orthographicSize) = value;
}

float CameraFOVHandler::Aspect() const {
    if (const Engine::Camera* cam = _targetCamera.Get()) return cam->aspect();
    const int h = Engine::Screen::height();
    // A height of 0 gives a square aspect rather than a division by zero.
    return h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 1.f;
}

Engine::Vector2 CameraFOVHandler::GetOrthographicBounds() const {
    const float size = CurrentOrthographicSize();
    // The size is half the view's height: size 5 at aspect 1.6 gives 16 by 10.
    return {2 * size * Aspect(), 2 * size};
}

Engine::Vector2 CameraFOVHandler::GetFrustrumBounds(float atDistance) const {
    // The field of view is the vertical angle in degrees. At 90 degrees and distance 10, tan(45°)
    // is 1, so the height is 20.
    const float h = 2 * atDistance * std::tan(glm::radians(CurrentFOV()) / 2);
    return {h * Aspect(), h};
}

Engine::EaseFunction CameraFOVHandler::EaseOf(Engine::Ease ease) {
    return [ease](float t) { return Engine::ApplyEase(ease, t); };
}

// The returned function owns a copy of the curve, so the caller's curve may go away or change
// while the tween runs.
Engine::EaseFunction CameraFOVHandler::CurveEase(const Engine::AnimationCurve* curve) const {
    return [c = curve ? *curve : _changeCurve](float t) { return c.Evaluate(t); };
}

// With a time of 0 Change writes directly, so the empty ease is not used.
void CameraFOVHandler::ChangeFOV(float target) { Change(Lens::FieldOfView, target, 0, {}); }

void CameraFOVHandler::ChangeFOV(float target, float changeTime, const Engine::AnimationCurve* curve) {
    Change(Lens::FieldOfView, target, changeTime, CurveEase(curve));
}

void CameraFOVHandler::ChangeFOV(float target, float changeTime, Engine::Ease ease) {
    Change(Lens::FieldOfView, target, changeTime, EaseOf(ease));
}

void CameraFOVHandler::ResetFOV() { ChangeFOV(_initFOV); }

void CameraFOVHandler::DoFOVBounce(float bounceDeltaFOV, float durationIn, float durationOut, float endTarget) {
    Bounce(Lens::FieldOfView, bounceDeltaFOV, durationIn, durationOut, endTarget >= 0 ? endTarget : -1, nullptr);
}

void CameraFOVHandler::DoFOVBounce(float bounceDeltaFOV, float durationIn, float durationOut, Engine::Ease easeIn,
                                   Engine::Ease easeOut, float endTarget) {
    const Engine::Ease eases[2] = {easeIn, easeOut};
    Bounce(Lens::FieldOfView, bounceDeltaFOV, durationIn, durationOut, endTarget >= 0 ? endTarget : -1, eases);
}

void CameraFOVHandler::ChangeOrthographicSize(float target) { Change(Lens::OrthographicSize, target, 0, {}); }

void CameraFOVHandler::ChangeOrthographicSize(float target, float changeTime, const Engine::AnimationCurve* curve) {
    Change(Lens::OrthographicSize, target, changeTime, CurveEase(curve));
}

void CameraFOVHandler::ChangeOrthographicSize(float target, float changeTime, Engine::Ease ease) {
    Change(Lens::OrthographicSize, target, changeTime, EaseOf(ease));
}

void CameraFOVHandler::ResetOrthographicSize() { ChangeOrthographicSize(_initOrthograpicSize); }

void CameraFOVHandler::DoOrthographicSizeBounce(float bounceDelta, float durationIn, float durationOut,
                                                float endTarget) {
    // Zero means "no target" here and becomes -1, while the field of view bounce accepts 0 as a
    // real end value.
    Bounce(Lens::OrthographicSize, bounceDelta, durationIn, durationOut, endTarget > 0 ? endTarget : -1, nullptr);
}

void CameraFOVHandler::DoOrthographicSizeBounce(float bounceDelta, float durationIn, float durationOut,
                                                Engine::Ease easeIn, Engine::Ease easeOut, float endTarget) {
    const Engine::Ease eases[2] = {easeIn, easeOut};
    Bounce(Lens::OrthographicSize, bounceDelta, durationIn, durationOut, endTarget > 0 ? endTarget : -1, eases);
}

void CameraFOVHandler::ChangeOrthographicSizeWorldX(float xViewWorldSize) {
    // The inverse of GetOrthographicBounds: a width of 16 at aspect 1.6 is a height of 10, so the
    // size is 5.
    ChangeOrthographicSize(xViewWorldSize / Aspect() * 0.5f);
}

void CameraFOVHandler::ChangeOrthographicSizeWorldX(float xViewWorldSize, float changeTime,
                                                    const Engine::AnimationCurve* curve) {
    ChangeOrthographicSize(xViewWorldSize / Aspect() * 0.5f, changeTime, curve);
}

void CameraFOVHandler::StopChangeFOV() {
    if (_contolSequence.IsActive()) _contolSequence.Kill(true);
    _contolSequence = {};
}

// The running change is finished before Read, so this one starts from the earlier one's end value.
// The final write sets the exact target even when the curve does not end at 1.
void CameraFOVHandler::Change(Lens lens, float target, float changeTime, Engine::EaseFunction ease) {
    StopChangeFOV();
    if (changeTime <= 0) {
        Write(lens, target);
        return;
    }
    _contolSequence =
        Engine::Tweens::To<float>(this, Read(lens), target, changeTime, [this, lens](float v) { Write(lens, v); })
            .SetEase(std::move(ease))
            .OnComplete([this, lens, target] { Write(lens, target); });
}

void CameraFOVHandler::Bounce(Lens lens, float delta, float durationIn, float durationOut, float end,
                              const Engine::Ease* eases) {
    StopChangeFOV();
    // Read after the stop, so a bounce that interrupts another starts from where that one was
    // meant to end, not from a point on its way.
    const float start = Read(lens);
    const float peak = start + delta;
    const float finish = end >= 0 ? end : start;
    // Completion writes the end value itself, so finishing early lands on finish and not on the
    // peak.
    const auto onComplete = [this, lens, finish] { Write(lens, finish); };
    // Given eases, each leg is a tween of its own with its own ease, and the second starts from
    // the fixed peak value.
    if (eases) {
        auto leg = [this, lens](float from, float to, float duration, Engine::Ease ease) {
            return Engine::Tweens::To<float>(this, from, to, duration, [this, lens](float v) { Write(lens, v); })
                .SetEase(ease);
        };
        _contolSequence = Engine::Tweens::NewSequence()
                              .Append(leg(start, peak, durationIn, eases[0]))
                              .Append(leg(peak, finish, durationOut, eases[1]))
                              .SetTarget(this)
                              .OnComplete(onComplete);
        return;
    }
    // One tween over both legs, so the handler's curve eases the whole bounce.
    const float total = durationIn + durationOut;
    // With no time for either leg the peak is skipped and only the end value is written. This also
    // keeps a zero-length tween from being started.
    if (total <= 0) {
        Write(lens, finish);
        return;
    }
    _contolSequence =
        Engine::Tweens::To<float>(
            this, 0.f, 1.f, total,
            [this, lens, start, peak, finish, durationIn, durationOut, total](float u) {
                // u is progress after easing, turned back into seconds to pick the leg. From 60
                // with delta 10, 1 s in and 3 s out, u = 0.5 gives at = 2, one third of the way
                // back: 70 - 10/3, about 66.7.
                const float at = u * total;
                // With durationIn 0, progress from 0 upwards goes straight to the second leg, so
                // nothing is divided by zero; the second leg checks durationOut for the same
                // reason.
                if (at < durationIn)
                    Write(lens, start + (peak - start) * (at / durationIn));
                else
                    Write(lens, durationOut > 0 ? peak + (finish - peak) * ((at - durationIn) / durationOut) : finish);
            })
            .SetEase(CurveEase(nullptr))
            .OnComplete(onComplete);
}

}  // namespace Game::Core
