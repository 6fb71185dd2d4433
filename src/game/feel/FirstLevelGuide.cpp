/*
 * Runs two one-time hints: a looping finger drag shown until play starts, and a notice that fades
 * in and out at the player's first freeze. Awake reads which hints were already seen and
 * subscribes to the events; the handlers change the flags, and LateUpdate animates whatever those
 * flags allow. Both run on unscaled time, so slowed game time does not stretch them.
 */
#include "game/feel/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/feel/FeelSettings.h"
#include "game/player/PlayerController.h"
#include "game/state/GameChannels.h"

namespace Game::Feel {

namespace {
constexpr float kPress = 0.25f;  // shares of a cycle: press, drag, hold, lift
constexpr float kDragEnd = 0.7f;
constexpr float kLift = 0.85f;

// Eases in and out between 0 and 1; input outside that range is clamped, so callers may pass a
// phase that has not begun or is long over.
float Smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3 - 2 * x);
}

void Show(const Engine::Ref<Engine::CanvasGroup>& group, bool shown) {
    if (Engine::CanvasGroup* g = group.Get()) g->gameObject().SetActive(shown);
}
}  // namespace

void FirstLevelGuide::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "drag", drag);
    Engine::Field(v, "finger", finger);
    Engine::Field(v, "ripple", ripple);
    Engine::Field(v, "trail", trail);
    Engine::Field(v, "frozen", frozen);
    Engine::Field(v, "dragTravel", dragTravel);
    Engine::Field(v, "cycle", cycle);
    Engine::Field(v, "frozenTime", frozenTime);
    Engine::Field(v, "fade", fade);
}

void FirstLevelGuide::Awake() {
    GameManagerChannels::OnGamePlayStarted.Add(this, &FirstLevelGuide::OnPlayStarted);
    PlayerController::OnPlayerFreeze.Add(this, &FirstLevelGuide::OnFreeze);
    if (Engine::RectTransform* f = finger.Get()) {
        // The authored position and scale are kept because AnimateDrag works from them each frame;
        // reading the live values back would add up the movement. Only the x scale is taken and
        // later applied to every axis.
        fingerStart = f->anchoredPosition;
        fingerScale = f->transform().localScale().x;
    }
    dragShown = LevelManagerState::CurrentLevel() == 0 && !HintShown(Hint::Drag);
    frozenSeen = HintShown(Hint::Frozen);  // read now: the first freeze then reads no file
    Show(drag, dragShown);
    // Laid out from the start and only faded in, so that showing it builds nothing in play.
    if (Engine::CanvasGroup* g = frozen.Get()) g->alpha = 0;
}

// The events outlive this object, so both handlers must come off here or a later event would call
// into a destroyed guide.
void FirstLevelGuide::OnDestroy() {
    GameManagerChannels::OnGamePlayStarted.Remove(this, &FirstLevelGuide::OnPlayStarted);
    PlayerController::OnPlayerFreeze.Remove(this, &FirstLevelGuide::OnFreeze);
    // Written as the level goes, not in the middle of play, where the file's write would stall a frame.
    if (frozenSeen && !HintShown(Hint::Frozen)) MarkHintShown(Hint::Frozen);
}

void FirstLevelGuide::OnPlayStarted() {
    playing = true;
    // Where the drag hint was not on display it is not marked either, so starting another level
    // first does not use it up.
    if (!dragShown) return;
    dragShown = false;
    Show(drag, false);
    MarkHintShown(Hint::Drag);
}

// A freeze before play (the level opening on a guard's view) is not the player's doing.
void FirstLevelGuide::OnFreeze() {
    if (!playing || frozenSeen) return;
    // Set at once, so a second freeze neither restarts the notice nor moves its start time; the
    // preference itself waits for OnDestroy.
    frozenSeen = true;
    frozenAt = Engine::Time::unscaledTime();
}

// `t` is the share of the cycle gone by, from 0 up to 1. At 0.475 the drag is halfway, (0.475 -
// 0.25) / 0.45 = 0.5, so the finger has covered half of dragTravel and, being pressed, stands at
// its plain scale; lifted, it is 1.08 times as large.
void FirstLevelGuide::AnimateDrag(float t) {
    const float drag01 = Smooth((t - kPress) / (kDragEnd - kPress));
    const float pressed = t < kPress ? Smooth(t / kPress) : t < kLift ? 1.f : 1 - Smooth((t - kLift) / (1 - kLift));
    if (Engine::RectTransform* f = finger.Get()) {
        f->anchoredPosition = fingerStart + Engine::Vector2{0, dragTravel * drag01};
        f->transform().SetLocalScale(Engine::Vector3(fingerScale * (1.08f - 0.08f * pressed)));
    }
    if (Engine::RectTransform* r = ripple.Get()) {
        const float grow = std::clamp(t / kPress, 0.f, 1.f);
        r->anchoredPosition = fingerStart;
        r->transform().SetLocalScale(Engine::Vector3(0.4f + 0.9f * grow));
    }
    if (Engine::RectTransform* path = trail.Get()) {
        path->anchoredPosition = fingerStart;
        path->sizeDelta.y = dragTravel * drag01;
    }
    // Faded out by the end of the cycle, which hides the finger's jump back to its start.
    if (Engine::CanvasGroup* g = drag.Get()) g->alpha = 1 - Smooth((t - kLift) / (1 - kLift));
}

void FirstLevelGuide::LateUpdate() {
    const float now = Engine::Time::unscaledTime();
    // With a cycle of 3 seconds, time 7.5 gives 1.5 / 3 = 0.5. A cycle of zero would divide by
    // zero, so it leaves the drag still.
    if (dragShown && cycle > 0) AnimateDrag(std::fmod(now, cycle) / cycle);
    if (!ShowsFrozen()) return;
    const float shown = now - frozenAt;
    // The smaller of time shown and time left drives both fades. With fade 0.5 and frozenTime 3,
    // alpha is 0.5 at 0.25 s and again at 2.75 s, and 1 between 0.5 and 2.5 s; a frozenTime under
    // twice the fade never reaches full opacity.
    if (Engine::CanvasGroup* g = frozen.Get())
        g->alpha = fade > 0 ? std::clamp(std::min(shown, frozenTime - shown) / fade, 0.f, 1.f) : 1.f;
    if (shown >= frozenTime) {
        frozenAt = -1;
        if (Engine::CanvasGroup* g = frozen.Get()) g->alpha = 0;
    }
}

}  // namespace Game::Feel
