#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Routine.h"
#include "framework/widgets/CallbackChain.h"
#include "framework/widgets/IText.h"

namespace Game::UI {

// A number shown in a text that counts smoothly to a new value.
class TextValueUpdater : public Engine::Component {
    VELMORA_COMPONENT(TextValueUpdater)
public:
    std::string BeforeValueText;
    std::string AfterValueText;
    std::string ValueFormat = "0";

    float ChangeDuration() const { return _changeDuration; }
    float CurrentValue() const { return _currentValue; }
    IText* TextBridge() const { return _textBridge.get(); }
    bool IsUpdating() const { return Engine::RoutineScheduler::IsRunning(_textUpdateRoutine); }

    // Counts from the shown value to `targetValue` over `duration` seconds (the default duration when
    // negative). A running count is dropped, or first completed when `completeOldIfRunning`.
    TextValueUpdater& UpdateTextSmooth(float targetValue, float duration = -1, bool completeOldIfRunning = false);
    void UpdateTextInstant(float targetValue);
    void StopUpdate(bool complete);
    TextValueUpdater& SetChangeCurve(Engine::AnimationCurve curve);
    // Shows `value` now, without counting.
    TextValueUpdater& SetStartValue(float value);
    // Runs when the running count ends (its value reached).
    TextValueUpdater& OnComplete(std::function<void()> action);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Routine Count(float target, float duration);
    void Show();

    bool _updateInUnscaledTime = true;
    float _changeDuration = 2;
    Engine::AnimationCurve _changeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _currentValue = 0;
    CallbackChain _onComplete;
    std::unique_ptr<IText> _textBridge;
    Engine::RoutineHandle _textUpdateRoutine;
    std::string _shown;  // reused between frames
};

}  // namespace Game::UI
