/*
 * Runs the show and hide sequence shared by the load screens, leaving the visuals to virtual
 * hooks. ShowScreen and HideScreen register completion listeners and start one routine, which
 * steps the progress and then raises the matching event. The state change at the end is itself a
 * listener, so cancelling a transition drops it together with the caller's callback. The immediate
 * variants skip the animation and settle pending listeners themselves.
 */
#include "framework/loadscreens/LoadScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace Game::Core {

namespace {
// Below this a transition has nothing left to play.
constexpr float kInstantTransition = 0.001f;
}  // namespace

void LoadScreen::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_type", _type);
    Engine::Field(v, "_transitionInTime", _transitionInTime);
    Engine::Field(v, "_transitionOutTime", _transitionOutTime);
    Engine::Field(v, "_transitionIn", _transitionIn);
    Engine::Field(v, "_transitionOut", _transitionOut);
}

void LoadScreen::SetTransitionInTime(float seconds) {
    _transitionInTime = std::clamp(seconds, kMinTransitionTime, kMaxTransitionTime);
}

void LoadScreen::SetTransitionOutTime(float seconds) {
    _transitionOutTime = std::clamp(seconds, kMinTransitionTime, kMaxTransitionTime);
}

void LoadScreen::ShowScreen(VoidAction callback) {
    PrepareReferences();
    PrepareShow();
    // The object must be active before the transition starts, because its routine runs on this
    // component.
    gameObject().SetActive(true);
    _currentState = LoadScreenState::Showing;
    OnLoaderShown.Add(this, &_transition, [this] { _currentState = LoadScreenState::Active; });
    if (callback) OnLoaderShown.Add(this, &_transition, std::move(callback));
    StartTransition(ShowTransition());
}

void LoadScreen::HideScreen(VoidAction callback) {
    PrepareReferences();
    _currentState = LoadScreenState::Hiding;
    OnLoaderHiden.Add(this, &_transition, [this] {
        // Deactivation waits for the completion event, since the hide routine needs the object
        // active until then.
        gameObject().SetActive(false);
        _currentState = LoadScreenState::Inactive;
    });
    if (callback) OnLoaderHiden.Add(this, &_transition, std::move(callback));
    StartTransition(HideTransition());
}

void LoadScreen::ShowScreenImmediately() {
    // The old state is saved because it decides below which pending listeners are dropped and
    // which are called.
    const LoadScreenState was = _currentState;
    _currentState = LoadScreenState::Active;
    PrepareReferences();
    ApplyImmediate(true);
    gameObject().SetActive(true);
    StopRoutine(_transition);
    if (was == LoadScreenState::Hiding) OnLoaderHiden.RemoveAll(this);
    if (was == LoadScreenState::Showing) Raise(OnLoaderShown);
}

void LoadScreen::HideScreenImmediately() {
    const LoadScreenState was = _currentState;
    _currentState = LoadScreenState::Inactive;
    PrepareReferences();
    ApplyImmediate(false);
    StopRoutine(_transition);
    // A hide cut short still counts as hidden, so its callbacks run; those of an interrupted show
    // are discarded.
    if (was == LoadScreenState::Hiding) Raise(OnLoaderHiden);
    if (was == LoadScreenState::Showing) OnLoaderShown.RemoveAll(this);
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

// Cancels without raising: listeners waiting for the running transition are removed uncalled.
void LoadScreen::ForceStop() {
    StopRoutine(_transition);
    if (_currentState == LoadScreenState::Hiding) OnLoaderHiden.RemoveAll(this);
    if (_currentState == LoadScreenState::Showing) OnLoaderShown.RemoveAll(this);
}

void LoadScreen::StartTransition(Engine::Routine routine) {
    // Stopping the old routine first keeps two transitions from driving the same visual.
    StopRoutine(_transition);
    _transition = StartRoutine(std::move(routine));
}

void LoadScreen::Raise(Engine::Event<>& event) {
    (&event == &OnLoaderShown ? OnAnyLoaderShown : OnAnyLoaderHiden).Invoke(Engine::EnumName(_type));
    event.Invoke();
    // Makes the callbacks one-shot; otherwise the next transition would call them again.
    event.RemoveAll(this);
}

Engine::Routine LoadScreen::ShowTransition() {
    BeginTransition(true);
    const float start = Progress();
    const float duration = (1 - start) * _transitionInTime;
    if (duration > kInstantTransition) {
        // Unscaled time keeps the screen moving while game time is frozen. From 0 with a 2 s
        // duration, a 0.02 s frame adds 0.01.
        for (float p = start; p < 1; p += Engine::Time::unscaledDeltaTime() / duration) {
            ApplyProgress(p, true);
            co_await Engine::NextFrame{};
        }
    }
    ApplyEnd(true);
    // Leaves the final look in place for a frame and keeps even an instant show from completing
    // inside ShowScreen.
    co_await Engine::NextFrame{};
    // Cleared before raising, so a listener that starts another transition does not stop the
    // routine calling it.
    _transition = {};
    Raise(OnLoaderShown);
}

Engine::Routine LoadScreen::HideTransition() {
    BeginTransition(false);
    co_await Engine::NextFrame{};
    const float start = Progress();
    const float duration = start * _transitionOutTime;
    if (duration > kInstantTransition && start > 0) {
        // Counts down on the same scale as a show, where 1 is fully shown.
        for (float p = start; p > 0; p -= Engine::Time::unscaledDeltaTime() / duration) {
            ApplyProgress(p, false);
            co_await Engine::NextFrame{};
        }
    }
    ApplyEnd(false);
    co_await Engine::NextFrame{};
    _transition = {};
    Raise(OnLoaderHiden);
}

}  // namespace Game::Core
