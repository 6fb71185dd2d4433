#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// The countdown before an interstitial: its label reads its text followed by " 3...", " 2...",
// " 1...", one step every `time` real seconds, then shrinks away, hides and reports OnFinished.
class AdsPopUp final : public Engine::Component {
    VELMORA_COMPONENT(AdsPopUp)
public:
    Engine::Event<> OnFinished;

    void Show();
    void Hide();
    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::TextGraphic> countdownText;
    float time = 0.7f;  // real seconds per step

protected:
    void Awake() override;

private:
    Engine::Routine Countdown();
    void Step(int count);

    // The label's own text, read when the pop-up is created: what each show counts down after.
    std::string labelText;
    std::string defaultText;
    Engine::RoutineHandle countdown;
};
