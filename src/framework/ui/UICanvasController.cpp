/*
 * Keeps a canvas's shown state and carries out showing and hiding, through the transition on its
 * object if there is one and by switching the object on or off if not. References are looked up on
 * first use, from Awake or from an earlier EnableCanvas call, whichever comes first. A canvas may
 * also hold one active child state, which SetState replaces in sequence.
 */
#include "framework/ui/UICanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/ui/ICanvasTransition.h"

namespace Game::UI {

void UICanvasController::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_activeState", _activeState); }

void UICanvasController::Awake() {
    InitReferences();
    RaiseOnCreateEvent();
}

void UICanvasController::OnDisable() {
    // An inactive object shows nothing, however it got there.
    if (_inited) _isActive = false;
}

bool UICanvasController::RaycasterEnabled() const {
    const Engine::CanvasGroup* group = _graphicRaycaster.Get();
    return group && group->blocksRaycasts;
}

void UICanvasController::SetRaycasterEnabled(bool enabled) {
    if (Engine::CanvasGroup* group = _graphicRaycaster.Get()) group->blocksRaycasts = enabled;
}

void UICanvasController::InitReferences() {
    if (_inited) return;
    _isActive = gameObject().activeSelf();
    _graphicRaycaster = gameObject().GetComponent<Engine::CanvasGroup>();
    if (Engine::Transform* parent = transform().parent()) {
        _parentController = parent->gameObject().GetComponent<UICanvasController>();
        // A canvas counts as a child if its direct parent has a controller, or if the upward
        // search from that parent finds a Canvas.
        _isChildCanvas = _parentController || parent->gameObject().GetComponentInParent<Engine::Canvas>();
    }
    _transitionComponent = gameObject().GetComponent<ICanvasTransition>();
    // The interface pointer cannot tell when its component is destroyed, so this reference to the
    // same object is checked before calls through the pointer.
    _transitionOwner = dynamic_cast<Engine::Component*>(_transitionComponent);
    if (_transitionComponent) _transitionComponent->Init(*this);
    _inited = true;
}

void UICanvasController::RaiseOnCreateEvent() {
    if (_wasCreateEventRaised) return;
    // Set before the event goes out, so a listener that calls back into this method does not raise
    // it again.
    _wasCreateEventRaised = true;
    OnCreated.Invoke(this);
}

void UICanvasController::StopTransition() {
    if (_transitionOwner && _transitionComponent) _transitionComponent->StopTransition();
}

void UICanvasController::EnableCanvas(bool active) {
    InitReferences();
    EnableCanvas(active, 0);
}

void UICanvasController::EnableCanvas(bool active, float fadeDuration) {
    InitReferences();
    if (_transitionOwner && _transitionComponent) {
        _transitionComponent->DoFade(active, fadeDuration);
    } else {
        _isActive = active;
        gameObject().SetActive(active);
    }
    // Showing a canvas also brings up its chosen state, at once and without a fade. A state
    // already active is left alone, so its own transition is not restarted.
    if (UICanvasController* state = _activeState.Get(); active && state && !state->IsActive())
        state->EnableCanvas(true);
}

void UICanvasController::SetState(UICanvasController* state, float fadeDuration) {
    if (state == _activeState.Get()) return;
    // A state still waiting for the last one to fade out is no longer wanted.
    Core::RoutineHelper::Stop(_delayedShow);
    bool oldHadTransition = false;
    if (UICanvasController* old = _activeState.Get()) {
        old->EnableCanvas(false, fadeDuration);
        oldHadTransition = old->HasTransitionComponent();
    }
    // Changes before the new state is visible, so ActiveState already names it during the wait.
    // Passing null just hides the old state.
    _activeState = state;
    if (!state) return;
    if (!oldHadTransition) {
        state->EnableCanvas(true, fadeDuration);
        return;
    }
    Engine::Ref<UICanvasController> next = state;
    // The new state waits for the old one's fade: with 0.3 s, the old fades out for 0.3 s and the
    // new one then gets its own 0.3 s. The reference is looked up again when the wait ends, so a
    // state destroyed meanwhile is skipped.
    _delayedShow = Core::RoutineHelper::WaitForAction(
        [next, fadeDuration] {
            if (UICanvasController* live = next.Get()) live->EnableCanvas(true, fadeDuration);
        },
        fadeDuration, true);
}

// The flag flips when a transition starts, so a second toggle in mid-fade turns the canvas back
// the other way.
void UICanvasController::ToggleEnabled() { EnableCanvas(!_isActive, 0.25f); }

}  // namespace Game::UI
