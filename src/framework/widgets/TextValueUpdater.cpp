/*
 * Counts a displayed number toward a target, one step per frame in a routine, and writes it with
 * text before and after. _currentValue holds the number reached so far, so a new count starts from
 * wherever the last one stopped. The completion chain opens with a step that sets the target,
 * which lets a stop with completion land there without running the routine further.
 */
#include "framework/widgets/TextValueUpdater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "framework/widgets/ValueFormat.h"

namespace Game::UI {

void TextValueUpdater::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "BeforeValueText", BeforeValueText);
    Engine::Field(v, "AfterValueText", AfterValueText);
    Engine::Field(v, "ValueFormat", ValueFormat);
    Engine::Field(v, "_updateInUnscaledTime", _updateInUnscaledTime);
    Engine::Field(v, "_changeDuration", _changeDuration);
    Engine::Field(v, "_changeCurve", _changeCurve);
}

void TextValueUpdater::Awake() { _textBridge = FindTextBridge(gameObject()); }

TextValueUpdater& TextValueUpdater::UpdateTextSmooth(float targetValue, float duration, bool completeOldIfRunning) {
    StopUpdate(completeOldIfRunning);
    if (!isActiveAndEnabled()) {
        // No routine runs on an inactive object: the value is taken at once.
        UpdateTextInstant(targetValue);
        return *this;
    }
    // Replaces the whole chain, so OnComplete has to be called after UpdateTextSmooth to take part
    // in this count.
    _onComplete.Set([this, targetValue] { _currentValue = targetValue; });
    const Engine::RoutineHandle handle = StartRoutine(Count(targetValue, duration < 0 ? _changeDuration : duration));
    // A count that ended at once has run its chain already.
    if (Engine::RoutineScheduler::IsRunning(handle)) _textUpdateRoutine = handle;
    return *this;
}

Engine::Routine TextValueUpdater::Count(float target, float duration) {
    const float start = _currentValue;
    float p = 0;
    while (p < 1) {
        // Halfway from 10 to 30 on a straight curve this gives 20; the clamp keeps a curve that
        // overshoots within the two ends.
        _currentValue = start + (target - start) * std::clamp(_changeCurve.Evaluate(p), 0.f, 1.f);
        Show();
        co_await Engine::NextFrame{};
        const float dt = _updateInUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
        p += duration > 0 ? dt / duration : 1;
    }
    // The loop leaves before drawing its last step, and the curve need not end at 1, so the exact
    // target is set here.
    _currentValue = target;
    Show();
    _textUpdateRoutine = {};
    _onComplete.RunAndClear();
}

void TextValueUpdater::StopUpdate(bool complete) {
    if (!IsUpdating()) return;
    StopRoutine(_textUpdateRoutine);
    _textUpdateRoutine = {};
    if (complete) _onComplete.RunAndClear();
    _onComplete.Clear();
    Show();
}

void TextValueUpdater::UpdateTextInstant(float targetValue) {
    StopUpdate(false);
    _currentValue = targetValue;
    Show();
}

TextValueUpdater& TextValueUpdater::SetChangeCurve(Engine::AnimationCurve curve) {
    _changeCurve = std::move(curve);
    return *this;
}

TextValueUpdater& TextValueUpdater::SetStartValue(float value) {
    // Takes hold ahead of a count: one already running keeps its own start and overwrites this on
    // its next frame.
    _currentValue = value;
    Show();
    return *this;
}

TextValueUpdater& TextValueUpdater::OnComplete(std::function<void()> action) {
    _onComplete.Add(std::move(action));
    return *this;
}

void TextValueUpdater::Show() {
    if (!_textBridge) return;
    FormatValue(_currentValue, ValueFormat, _shown);
    _shown.insert(0, BeforeValueText);
    _shown += AfterValueText;
    // Many frames of a count can give equal text, as 3.1 and 3.2 both do under "0", and those
    // leave the component alone.
    if (_shown != _textBridge->text()) _textBridge->SetText(_shown);
}

}  // namespace Game::UI
