/*
 * Fades a group's alpha in and out with slow motion. The player's start and stop events only flip
 * a flag; Update moves a linear progress towards it and derives the alpha from that.
 */
#include "game/feel/SlowMoVignette.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/feel/FeelSettings.h"
#include "game/player/PlayerController.h"

namespace Game::Feel {

namespace {
// Flat at both ends: 0.25 gives about 0.16, and 0.5 stays 0.5.
float SmoothStep(float x) { return x * x * (3 - 2 * x); }

// Moves `value` towards `target` at 1 per `seconds`; a zero time jumps.
float Approach(float value, float target, float seconds, float dt) {
    if (!(seconds > 0)) return target;
    const float step = dt / seconds;
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
}  // namespace

void SlowMoVignette::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "fadeIn", fadeIn);
    Engine::Field(v, "fadeOut", fadeOut);
    Engine::Field(v, "strength", strength);
}

void SlowMoVignette::Awake() {
    group_ = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!group_) {
        Engine::Log::Error("SlowMoVignette on '{}': needs a CanvasGroup on its object", gameObject().Path());
        SetEnabled(false);
        return;
    }
    // Picks up slow motion that is already running, whose start event came before this object was
    // listening.
    shown_ = PlayerController::IsSlowMo();
    group_->alpha = 0;
    PlayerController::OnSlowMoStart.Add(this, &SlowMoVignette::OnSlowMoStart);
    PlayerController::OnSlowMoStop.Add(this, &SlowMoVignette::OnSlowMoStop);
}

void SlowMoVignette::Update() {
    const bool wanted = shown_ && CueEnabled(Cue::SlowMoVignette);
    // Progress stays linear and only the alpha is eased, so a change of direction halfway carries
    // on from the same point without a jump. Switching the cue off also fades out over fadeOut.
    progress_ = Approach(progress_, wanted ? 1.0f : 0.0f, wanted ? fadeIn : fadeOut, Engine::Time::unscaledDeltaTime());
    group_->alpha = strength * SmoothStep(progress_);
}

}  // namespace Game::Feel
