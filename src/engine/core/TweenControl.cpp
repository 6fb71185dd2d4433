/*
 * Resolves a tween handle to its record, then edits the record's fields or moves its play head. A
 * stale handle finds no record, so setters do nothing and queries answer false or 0. Delay, loops,
 * play state and jumps are refused for nested tweens, while the other settings also reach a
 * sequence's children. Operations that may run callbacks hold a CallbackScope, so the record
 * outlasts them.
 */
#include <algorithm>
#include <limits>

#include "engine/core/TweenRecord.h"

namespace Engine::TweenControl {
using namespace TweenEngine;

namespace {
// A sequence owns its children's timing; changing it afterwards would desynchronise the two.
Record* Unnested(TweenHandle h, const char* what) {
    Record* r = Find(h);
    if (r && r->nested()) {
        Warn("Tweens: cannot {} a tween inside a sequence; its sequence drives it", what);
        return nullptr;
    }
    return r;
}
}  // namespace

void SetEase(TweenHandle h, Ease ease) {
    if (Record* r = Find(h)) {
        r->ease = ease;
        // Drops a custom function set earlier, so that it cannot linger beside the named ease.
        r->customEase = nullptr;
    }
}

void SetEase(TweenHandle h, EaseFunction ease) {
    if (Record* r = Find(h)) r->customEase = std::move(ease);
}

void SetDelay(TweenHandle h, float seconds) {
    if (Record* r = Unnested(h, "delay")) r->delay = Seconds(seconds, "delay");
}

void SetLoops(TweenHandle h, int loops, LoopType type) {
    if (Record* r = Unnested(h, "loop")) {
        // Any negative count is stored as -1 and 0 is raised to 1: -5 gives -1, 0 gives 1, 3 stays
        // 3.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
}

void SetRealTime(TweenHandle h, bool realTime) {
    if (Record* r = Find(h)) r->realTime = realTime;
}

void SetTarget(TweenHandle h, const Object* target) {
    // Only the id is kept, so the record holds no pointer that could dangle.
    if (Record* r = Find(h)) r->target = target ? target->Id() : ObjectId{};
}

void SetId(TweenHandle h, int id) {
    if (Record* r = Find(h)) r->id = id;
}

void SetRelative(TweenHandle h, bool relative) {
    if (Record* r = Find(h)) r->relative = relative;
}

void SetFrom(TweenHandle h) {
    if (Record* r = Find(h)) r->from = true;
}

void SetAutoKill(TweenHandle h, bool autoKill) {
    if (Record* r = Find(h)) r->autoKill = autoKill;
}

void SetPlaying(TweenHandle h, bool playing) {
    if (Record* r = Unnested(h, playing ? "play" : "pause")) r->playing = playing;
}

void SetCallback(TweenHandle h, Event event, TweenCallback callback) {
    Record* r = Find(h);
    if (!r) return;
    switch (event) {
        case Event::Start: r->onStart = std::move(callback); break;
        case Event::Update: r->onUpdate = std::move(callback); break;
        case Event::StepComplete: r->onStepComplete = std::move(callback); break;
        case Event::Complete: r->onComplete = std::move(callback); break;
        case Event::Kill: r->onKill = std::move(callback); break;
    }
}

void Kill(TweenHandle h, bool complete) {
    Record* r = Find(h);
    if (!r) return;
    CallbackScope scope;
    if (complete) TweenEngine::Complete(*r);
    TweenEngine::Kill(*r, true);
}

void Complete(TweenHandle h) {
    Record* r = Find(h);
    if (!r) return;
    CallbackScope scope;
    TweenEngine::Complete(*r);
}

void Goto(TweenHandle h, float position, bool andPlay) {
    Record* r = Unnested(h, "move");
    if (!r) return;
    CallbackScope scope;
    // Set before moving, so a callback that pauses or plays the tween is not overwritten here.
    r->playing = andPlay;
    // With a delay of 0.5 and one 2-second loop, position 1 moves to time 1.5, while position 2
    // gives 2.5 and completes.
    const double time = r->delay + static_cast<double>(Seconds(position, "position"));
    if (time >= r->totalTime())
        TweenEngine::Complete(*r);
    else
        MoveTo(*r, time, false);
}

bool IsActive(TweenHandle h) { return Find(h) != nullptr; }

bool IsPlaying(TweenHandle h) {
    const Record* r = Find(h);
    return r && r->playing && !r->complete;
}

float Elapsed(TweenHandle h, bool includeLoops) {
    const Record* r = Find(h);
    if (!r) return 0;
    const double play = std::max(r->time - r->delay, 0.0);
    if (includeLoops) return static_cast<float>(play);
    if (r->duration <= 0) return 0;
    // A loop's end belongs to it: with 2-second loops, 4 played seconds fall in loop 1 and give 4
    // - 1 * 2 = 2, not 0.
    return static_cast<float>(play - static_cast<double>(LoopAt(*r, play)) * r->duration);
}

float Duration(TweenHandle h, bool includeLoops) {
    const Record* r = Find(h);
    if (!r) return 0;
    return includeLoops ? static_cast<float>(r->playLength()) : r->duration;
}

}  // namespace Engine::TweenControl
