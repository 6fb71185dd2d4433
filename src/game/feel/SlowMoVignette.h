#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Feel {

// On the slow-motion vignette, beside its CanvasGroup: the glow eases in as slow motion starts and
// out as it stops, in real time, so a slowed or paused world does not hold it. Off with the
// "slowMoVignette" choice.
class SlowMoVignette final : public Engine::Component {
    VELMORA_COMPONENT(SlowMoVignette)
public:
    float fadeIn = 0.35f;  // seconds
    float fadeOut = 0.6f;
    float strength = 1;  // the group's alpha at full glow

    // 0 (none) to 1 (full glow), before easing.
    float progress() const { return progress_; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSlowMoStart() { shown_ = true; }
    void OnSlowMoStop() { shown_ = false; }

    Engine::CanvasGroup* group_ = nullptr;
    bool shown_ = false;
    float progress_ = 0;
};

}  // namespace Game::Feel
