/*
 * Builds sequences and plays them. The building calls place children and callbacks on a timeline
 * and stretch its duration to hold them. During playback DriveSequence splits a move into loops,
 * Local turns play time into sequence time, Play fires the callbacks passed and Seek positions the
 * children. User code may kill the sequence at any of these steps, so each checks that it is still
 * alive before going on.
 */
#include <algorithm>

#include "engine/core/TweenRecord.h"

namespace Engine {
using namespace TweenEngine;

namespace {
Record* Editable(TweenHandle h) {
    Record* s = Find(h);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    if (s->started || s->nested()) {
        Warn("Tweens: a sequence cannot change once it has started or was added to another");
        return nullptr;
    }
    return s;
}

void Add(Record& s, float start, Tween tween) {
    Record* child = Find(tween.handle());
    if (!child) {
        Warn("Tweens: cannot add a killed tween to a sequence");
        return;
    }
    // An editable sequence has no parent, so ruling out the sequence itself is enough to prevent
    // cycles.
    if (child == &s || child->nested() || child->started) {
        Warn("Tweens: a tween can join one sequence, and only before it starts");
        return;
    }
    if (child->endless()) {
        Warn("Tweens: a tween that loops forever cannot join a sequence");
        return;
    }
    child->parent = s.slot;
    s.children.push_back({tween.handle(), start});
    s.lastStart = start;
    // The child's delay and loops count: a tween with delay 0.2 and duration 0.5 added at 1 ends
    // at 1.7. An insert that ends earlier leaves the duration alone.
    s.duration = std::max(s.duration, start + static_cast<float>(child->totalTime()));
}

// Sequence time within loop k, for play time t.
double Local(const Record& s, double t, int64_t k) {
    // The loop is passed in because a boundary belongs to two: with d = 2 and restarting loops, t
    // = 2 is 2 in loop 0 but 0 in loop 1. In a yoyo's loop 1, t = 2.5 gives 2 - 0.5 = 1.5.
    const double d = s.duration;
    const double pos = std::clamp(t - static_cast<double>(k) * d, 0.0, d);
    return s.loopType == LoopType::Yoyo && k % 2 == 1 ? d - pos : pos;
}

// Puts every child at sequence time `local`. Backwards, later children go first so that earlier ones,
// which they overlap, end up showing.
void Seek(Record& s, double local, bool forward, bool callbacks) {
    const size_t n = s.children.size();
    for (size_t j = 0; j < n; ++j) {
        const SequenceChild& c = s.children[forward ? j : n - 1 - j];
        Record* child = Find(c.tween);
        if (!child) continue;  // killed: it dropped out
        const double t = local - c.start;
        // A child not reached yet is left untouched, but a started one still gets the negative
        // time when the play head moves back before it.
        if (t < 0 && !child->started) continue;
        MoveTo(*child, t, callbacks);
        if (!Alive(s)) return;
    }
}

// Plays sequence time from a to b, firing the callbacks passed on the way forwards in time order.
void Play(Record& s, double a, double b, bool callbacks) {
    const double d = s.duration;
    const bool instant = d <= 0;
    if (a == b && !instant) return;
    const bool forward = b > a || instant;
    for (size_t i = 0; callbacks && forward && i < s.callbacks.size(); ++i) {
        const double t = s.callbacks[i].time;
        // The range leaves out its end, so a callback at 1 fires once across steps 0.9 to 1 and 1
        // to 1.1, in the second. The sequence's end has no later step and is therefore included.
        if (!((a <= t && t < b) || (t == b && b == d))) continue;
        // Children are brought to the callback's own time first, so it sees them as they stand at
        // that moment.
        Seek(s, t, true, true);
        if (!Alive(s)) return;
        Invoke(s, "sequence", s.callbacks[i].call);
        if (!Alive(s)) return;
    }
    Seek(s, b, forward, callbacks);
}
}  // namespace

void TweenEngine::DriveSequence(Record& s, double from, double to, bool callbacks) {
    const double d = s.duration;
    if (d <= 0) {
        Play(s, 0, 0, callbacks);
        return;
    }
    const bool forward = to >= from;
    const int64_t last = LoopAt(s, to);
    int64_t k = LoopAt(s, from);
    double at = from;
    while (true) {
        // With restarting 2-second loops, 1.5 to 4.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5.
        // Skipping whole loops would lose their callbacks.
        const double end = k == last ? to : static_cast<double>(forward ? k + 1 : k) * d;
        Play(s, Local(s, at, k), Local(s, end, k), callbacks);
        if (!Alive(s) || k == last) return;
        const double before = Local(s, end, k);
        k += forward ? 1 : -1;
        at = end;
        // Yoyo turns around where it is; restarting jumps to the other end, silently.
        Play(s, before, Local(s, at, k), false);
        if (!Alive(s)) return;
    }
}

Sequence Tweens::NewSequence() { return Sequence(HandleOf(Allocate(Kind::Sequence))); }

Sequence Sequence::Append(Tween tween) const {
    if (Record* s = Editable(handle())) Add(*s, s->duration, tween);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    // An interval does not move lastStart, so a tween joined after one still starts with the last
    // tween, not after the gap.
    if (Record* s = Editable(handle())) Add(*s, s->lastStart, tween);
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
    if (Record* s = Editable(handle())) Add(*s, Seconds(time, "insert time"), tween);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (Record* s = Editable(handle())) s->duration += Seconds(seconds, "interval");
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    Record* s = Editable(handle());
    if (!s) return *this;
    const float shift = Seconds(seconds, "interval");
    for (auto& c : s->children) c.start += shift;
    for (auto& c : s->callbacks) c.time += shift;
    // Shifted too, or a later Join would start before the tween it should accompany.
    s->lastStart += shift;
    s->duration += shift;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (Record* s = Editable(handle())) InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    Record* s = Editable(handle());
    if (!s) return *this;
    const float at = Seconds(time, "callback time");
    // Play relies on this time order; upper_bound puts equal times after those already there, so
    // they fire in the order added.
    const auto pos = std::upper_bound(s->callbacks.begin(), s->callbacks.end(), at,
                                      [](float t, const SequenceCallback& c) { return t < c.time; });
    s->callbacks.insert(pos, {at, std::move(callback)});
    s->duration = std::max(s->duration, at);
    return *this;
}

}  // namespace Engine
