/*
 * Moves tweens through time and runs their setters and callbacks. Update takes the playing
 * top-level records and hands their new time to MoveTo, which captures the start once, applies the
 * eased value or drives a sequence's children, then reports updates, loops and completion.
 * Complete goes through MoveTo as well, so a jump and a normal frame follow one path. User code
 * may kill the record it is called from, so Alive is checked again before going on.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Time.h"
#include "engine/core/TweenRecord.h"

namespace Engine::TweenEngine {
namespace {
constexpr size_t kQuaternion = 4;  // index of the quaternion alternative in AnyTweenSetter

// An empty target id means the tween is bound to nothing, so it never counts as gone.
bool TargetGone(const Record& r) { return r.target && !Object::Find(r.target); }

bool IsQuaternion(const Record& r) { return r.setter.index() == kQuaternion; }

template <class T>
void Set(const TweenSetter<T>& set, const TweenValue& v) {
    set(UnpackTween<T>(v));
}
void Set(std::monostate, const TweenValue&) {}

template <class T>
void Get(const TweenGetter<T>& get, TweenValue& v) {
    v = PackTween(get());
}
// Leaves the value as it was, so without a getter CaptureStart keeps fromValue.
void Get(std::monostate, TweenValue&) {}

Quaternion Power(const Quaternion& q, float n) {
    const float angle = glm::angle(q);
    // A rotation this small has no dependable axis to scale the angle about.
    if (angle < 1e-6f) return kIdentity;
    return glm::angleAxis(angle * n, glm::axis(q));
}

TweenValue Combine(const Record& r, const TweenValue& base, const TweenValue& offset) {
    if (IsQuaternion(r)) return PackTween(UnpackTween<Quaternion>(base) * UnpackTween<Quaternion>(offset));
    TweenValue v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = base[i] + offset[i];
    return v;
}

// Start and end of loop k of an incremental tween: each loop carries on by one whole change.
void ShiftByLoops(const Record& r, int64_t k, TweenValue& a, TweenValue& b) {
    const float n = static_cast<float>(k);
    if (IsQuaternion(r)) {
        const Quaternion qa = UnpackTween<Quaternion>(a), qb = UnpackTween<Quaternion>(b);
        // The turn that takes qa to qb in qa's own axes, so qa * step is qb and loop n starts at
        // qa * step^n.
        const Quaternion step = glm::inverse(qa) * qb;
        const Quaternion start = qa * Power(step, n);
        a = PackTween(start);
        b = PackTween(start * step);
        return;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Taken before either end moves. From 0 to 10 with k = 2, the loop runs from 20 to 30.
        const float change = b[i] - a[i];
        a[i] += change * n;
        b[i] += change * n;
    }
}

// Unclamped, so Back and Elastic overshoot.
TweenValue Interpolate(const Record& r, const TweenValue& a, const TweenValue& b, float e) {
    if (IsQuaternion(r)) return PackTween(glm::slerp(UnpackTween<Quaternion>(a), UnpackTween<Quaternion>(b), e));
    TweenValue v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = a[i] + (b[i] - a[i]) * e;
    return v;
}

void CaptureStart(Record& r) {
    TweenValue start = r.fromValue;
    std::visit([&](const auto& get) { Get(get, start); }, r.getter);
    // The offset is added before the ends are swapped: a relative From tween with start 5 and
    // value 3 plays from 8 back to 5.
    TweenValue end = r.relative ? Combine(r, start, r.toValue) : r.toValue;
    if (r.from) std::swap(start, end);
    r.startValue = start;
    r.endValue = end;
}

void ApplyValue(Record& r, double play) {
    // With duration 2 and play 2.5, k is 1 and t is 0.25; Yoyo flips that to 0.75 before easing,
    // so the way back retraces the same curve. A zero duration goes straight to the end of the
    // last loop.
    const int64_t k = LoopAt(r, play);
    float t =
        r.duration > 0 ? static_cast<float>(std::clamp((play - k * double(r.duration)) / r.duration, 0.0, 1.0)) : 1;
    if (r.loopType == LoopType::Yoyo && k % 2 == 1) t = 1 - t;
    const float e = r.customEase ? r.customEase(t) : ApplyEase(r.ease, t);
    TweenValue a = r.startValue, b = r.endValue;
    if (r.loopType == LoopType::Incremental && k > 0) ShiftByLoops(r, k, a, b);
    const TweenValue v = Interpolate(r, a, b, e);
    std::visit([&](const auto& set) { Set(set, v); }, r.setter);
}

// Runs the value side (user getters, setters and eases); one that throws ends the tween.
template <class F>
bool ValueStep(Record& r, F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        WriteLog(LogLevel::Exception,
                 fmt::format("Tweens: value tween (id {}) threw and was killed: {}", r.id, e.what()));
    } catch (...) {
        WriteLog(LogLevel::Exception, fmt::format("Tweens: value tween (id {}) threw and was killed", r.id));
    }
    // The kill callback is not run, and false makes MoveTo return at once. The exception goes no
    // further, so the other tweens still advance.
    Kill(r, false);
    return false;
}

int64_t LoopsCompleted(const Record& r, double play) {
    const int n = r.effectiveLoops();
    if (r.duration <= 0) return n;
    // Rounds down where LoopAt rounds up: at play 2 with duration 2, one loop is done while LoopAt
    // still names loop 0.
    const auto done = static_cast<int64_t>(std::floor(play / r.duration));
    return n < 0 ? done : std::min<int64_t>(done, n);
}

void Finish(Record& r, bool callbacks) {
    if (callbacks) Invoke(r, "complete", r.onComplete);
    // The complete callback may have killed the record already. Nested tweens stay alive after
    // finishing, as their sequence drives them.
    if (Alive(r) && r.autoKill && !r.nested()) Kill(r, callbacks);
}
}  // namespace

int64_t LoopAt(const Record& r, double play) {
    const int n = r.effectiveLoops();
    if (r.duration <= 0) return n - 1;
    // A boundary belongs to the loop that ends there: play 4 with duration 2 gives loop 1, so its
    // end value is shown, not the start of loop 2.
    const int64_t k = play <= 0 ? 0 : static_cast<int64_t>(std::ceil(play / r.duration)) - 1;
    return n < 0 ? k : std::min<int64_t>(k, n - 1);
}

void MoveTo(Record& r, double time, bool callbacks) {
    if (!Alive(r)) return;
    if (TargetGone(r)) {
        Kill(r, false);
        return;
    }
    const double total = r.totalTime();
    time = std::clamp(time, 0.0, total);
    const double old = r.time;
    if (!r.started && time < r.delay) {
        r.time = time;
        return;
    }
    // Only a started tween may skip an unchanged time; a new one with no delay has to start at
    // time 0.
    if (r.started && time == old) return;
    r.time = time;
    const double oldPlay = std::max(old - r.delay, 0.0), play = std::max(time - r.delay, 0.0);

    if (!r.started) {
        r.started = true;
        if (r.kind == Kind::Value && !ValueStep(r, [&] { CaptureStart(r); })) return;
        Invoke(r, "start", r.onStart);  // once, whatever moved the tween
        if (!Alive(r)) return;
    }
    if (r.kind == Kind::Value && !ValueStep(r, [&] { ApplyValue(r, play); })) return;
    if (r.kind == Kind::Sequence) DriveSequence(r, oldPlay, play, callbacks);
    if (!Alive(r)) return;
    if (callbacks) Invoke(r, "update", r.onUpdate);

    const int64_t done = LoopsCompleted(r, play);
    const int64_t crossed = done - r.loopsDone;
    // Stored before the callbacks run. Moving back makes crossed negative, which calls nothing but
    // lowers the count, so those loops are reported again when replayed. A jump from 0.5 to 3.2
    // with duration 1 reports three.
    r.loopsDone = done;
    for (int64_t i = 0; callbacks && i < crossed && Alive(r); ++i) Invoke(r, "step complete", r.onStepComplete);
    if (!Alive(r)) return;

    const bool wasComplete = r.complete;
    // Worked out on each move, so going back from the end clears it and the tween can finish
    // again.
    r.complete = time >= total;
    if (r.complete && !wasComplete) Finish(r, callbacks);
}

void Complete(Record& r) {
    if (!Alive(r)) return;
    if (!r.endless()) {
        MoveTo(r, r.totalTime(), true);
        return;
    }
    const double play = std::max(r.time - r.delay, 0.0);
    // With delay 1, duration 2 and time 4, play is 3 in loop 1, so the jump goes to 1 + 2 * 2 = 5.
    // An endless tween doesn't reach its total time, so completion is set by hand below.
    MoveTo(r, r.delay + static_cast<double>(LoopAt(r, play) + 1) * r.duration, true);
    if (Alive(r) && !r.complete) {
        r.complete = true;
        Finish(r, true);
    }
}

void Kill(Record& r, bool callbacks) {
    if (!Alive(r)) return;
    // Marked before children and callbacks, so a callback that kills this tween again returns at
    // the check above.
    MarkKilled(r);
    for (size_t i = 0; i < r.children.size(); ++i)
        if (Record* child = Find(r.children[i].tween)) Kill(*child, callbacks);
    if (callbacks) Invoke(r, "kill", r.onKill);
}

}  // namespace Engine::TweenEngine

namespace Engine {
using namespace TweenEngine;

namespace {
// Summed float frame times fall a hair short of an exact delay; such a call must not slip a frame.
constexpr double kEndNoise = 1e-5;

double Advanced(const Record& r, float delta) {
    const double time = r.time + delta, total = r.totalTime();
    // The margin grows with the total: a 0.3 s call at 0.299998 is past 0.299997 and snaps to 0.3.
    // Other tweens keep their exact sum.
    return r.reachesEndWithinNoise && time >= total * (1 - kEndNoise) ? total : time;
}

template <class Match>
int KillMatching(Match&& match, bool complete) {
    CallbackScope scope;
    const auto& order = UpdateOrder();
    const size_t n = order.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        Record& r = At(order[i]);
        if (!Alive(r) || !match(r)) continue;
        ++count;
        // Completing may already have killed the tween through autoKill; the Kill below then does
        // nothing.
        if (complete) TweenEngine::Complete(r);
        TweenEngine::Kill(r, true);
    }
    return count;
}
}  // namespace

Tween Tweens::Create(const Object* target, AnyTweenSetter setter, AnyTweenGetter getter, const TweenValue& from,
                     const TweenValue& to, float duration) {
    const bool hasSetter = std::visit(
        [](const auto& s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, std::monostate>)
                return false;
            else
                return static_cast<bool>(s);
        },
        setter);
    // Checked before Allocate, so a refused tween takes no record. A setter that holds no function
    // is refused as well.
    if (!hasSetter) {
        Warn("Tweens: a value tween needs a setter; none was made");
        return {};
    }
    Record& r = Allocate(Kind::Value);
    r.duration = Seconds(duration, "duration");
    r.setter = std::move(setter);
    r.getter = std::move(getter);
    r.fromValue = from;
    r.toValue = to;
    // Keeps the id, not the pointer, so a destroyed target is noticed by a failed lookup.
    r.target = target ? target->Id() : ObjectId{};
    return Tween(HandleOf(r));
}

Tween Tweens::DelayedCall(float seconds, TweenCallback call, bool realTime, DelayRule rule) {
    if (rule == DelayRule::NextFrame && !(seconds > 0)) {
        if (call) call();
        return {};
    }
    Record& r = Allocate(Kind::Call);
    if (rule == DelayRule::NextFrame) {
        // Update skips the call until then, so the rest of this frame's delta is not counted
        // towards the delay.
        r.firstFrame = Time::frameCount() + 1;
        r.reachesEndWithinNoise = true;
    }
    r.duration = Seconds(seconds, "delayed call time");
    // As the complete callback, it also runs when the call is completed early, but not on a plain
    // kill.
    r.onComplete = std::move(call);
    r.realTime = realTime;
    return Tween(HandleOf(r));
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    return KillMatching([id](const Record& r) { return r.target == id; }, complete);
}

int Tweens::KillById(int id, bool complete) {
    return KillMatching([id](const Record& r) { return r.id == id; }, complete);
}

void Tweens::Update() {
    CallbackScope scope;
    const float gameDelta = Time::deltaTime(), realDelta = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    const auto& order = UpdateOrder();
    const size_t n = order.size();  // tweens made during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Record& r = At(order[i]);
        if (!Alive(r) || r.nested()) continue;
        if (r.target && !Object::Find(r.target)) {
            TweenEngine::Kill(r, false);  // paused ones too, so they don't linger
            continue;
        }
        // A finished tween kept with autoKill off rests here until it is moved back from its end.
        if (!r.playing || r.complete || frame < r.firstFrame) continue;
        MoveTo(r, Advanced(r, r.realTime ? realDelta : gameDelta), true);
    }
}

void Tweens::Clear() {
    CallbackScope scope;
    // No kill callbacks run, so none can add tweens during the walk; the other passes index up to
    // a fixed count instead.
    for (uint32_t slot : UpdateOrder()) TweenEngine::Kill(At(slot), false);
}

size_t Tweens::ActiveCount() { return AliveCount(); }

void Tweens::SetLogLevel(LogLevel minimum) { SetLogMinimum(minimum); }

}  // namespace Engine
