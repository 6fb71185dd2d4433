#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game::Feel {

// The hints a new player sees once: on Level 1's first start a finger presses and drags up the
// screen until play begins; the first time a cone freezes the creature, a card says why and what to
// wait for. Each is marked shown in the preferences once seen (the freeze card's mark is written as
// the level goes).
class FirstLevelGuide final : public Engine::Component {
    VELMORA_COMPONENT(FirstLevelGuide)
public:
    Engine::Ref<Engine::CanvasGroup> drag;      // the finger's group
    Engine::Ref<Engine::RectTransform> finger;  // moved along the drag
    Engine::Ref<Engine::RectTransform> ripple;  // grows from the press
    Engine::Ref<Engine::RectTransform> trail;   // the path dragged so far
    Engine::Ref<Engine::CanvasGroup> frozen;    // the card about the freeze
    float dragTravel = 280;                     // canvas units the finger moves up
    float cycle = 1.8f;                         // seconds of real time of one press, drag and lift
    float frozenTime = 4;                       // seconds the freeze card stays
    float fade = 0.25f;

    bool ShowsDrag() const { return dragShown; }
    bool ShowsFrozen() const { return frozenAt >= 0; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnPlayStarted();
    void OnFreeze();
    void AnimateDrag(float t);

    bool dragShown = false;
    bool playing = false;
    bool frozenSeen = false;
    float frozenAt = -1;
    Engine::Vector2 fingerStart{0, 0};
    float fingerScale = 1;
};

}  // namespace Game::Feel
