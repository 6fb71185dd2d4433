#pragma once
// Tweens: values driven over time through a setter, delayed calls and sequences.
//   Tweens::Scale(t, Vector3{0.93f}, 0.15f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
//   Tweens::DelayedCall(0.3f, [this] { Explode(); }, true).SetTarget(this);
// Handles are generation-checked: a handle to a killed tween is inert. The runtime advances every
// tween once per frame, after routines; advancing allocates nothing, and callbacks, setters and getters
// live inside their tween (TweenFunction), so neither does making a tween from a slot already freed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TweenValue.h"

namespace Engine {

class Object;
class Transform;

enum class LoopType : uint8_t {
    Restart,      // every loop plays from the start
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

// How a delayed call meets its delay; the one counter behind both tween calls and routine waits.
enum class DelayRule : uint8_t {
    // Counted from the next tween pass (this frame's, if it has not run yet); a delay of 0 or less
    // runs in that pass.
    NextTweenPass,
    // Counted from the next frame on; runs in the first frame whose summed frame times reach the
    // delay, and inside the call when the delay is 0 or less.
    NextFrame,
};

enum class RotateMode : uint8_t {
    Shortest,  // the shortest way to the target orientation
    Angles,    // each Euler angle moves to its target value, so turns beyond 360 degrees play out
};

using TweenCallback = TweenFunction<void()>;

struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a tween
    bool operator==(const TweenHandle&) const = default;
};

// What every handle forwards to; the settings of a tween live in its record.
namespace TweenControl {
void SetEase(TweenHandle h, Ease ease);
void SetEase(TweenHandle h, EaseFunction ease);
void SetDelay(TweenHandle h, float seconds);
void SetLoops(TweenHandle h, int loops, LoopType type);
void SetRealTime(TweenHandle h, bool realTime);
void SetTarget(TweenHandle h, const Object* target);
void SetId(TweenHandle h, int id);
void SetRelative(TweenHandle h, bool relative);
void SetFrom(TweenHandle h);
void SetAutoKill(TweenHandle h, bool autoKill);
void SetPlaying(TweenHandle h, bool playing);
enum class Event : uint8_t { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenHandle h, Event event, TweenCallback callback);
void Kill(TweenHandle h, bool complete);
void Complete(TweenHandle h);
void Goto(TweenHandle h, float position, bool andPlay);
bool IsActive(TweenHandle h);
bool IsPlaying(TweenHandle h);
float Elapsed(TweenHandle h, bool includeLoops);
float Duration(TweenHandle h, bool includeLoops);
}  // namespace TweenControl

// Chainable settings and operations shared by tweens and sequences. Settings that shape time
// (delay, loops) must be made before a tween is added to a sequence.
template <class Self>
class BasicTween {
public:
    Self SetEase(Ease ease) const {
        TweenControl::SetEase(handle_, ease);
        return self();
    }
    Self SetEase(EaseFunction ease) const {
        TweenControl::SetEase(handle_, std::move(ease));
        return self();
    }
    Self SetDelay(float seconds) const {
        TweenControl::SetDelay(handle_, seconds);
        return self();
    }
    // loops: how many times it plays; -1 repeats forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        TweenControl::SetLoops(handle_, loops, type);
        return self();
    }
    // Real time ignores the time scale (UI, pauses); game time is the default.
    Self SetRealTime(bool realTime = true) const {
        TweenControl::SetRealTime(handle_, realTime);
        return self();
    }
    // Once the target is destroyed the tween stops silently: no callbacks, no setter calls.
    Self SetTarget(const Object* target) const {
        TweenControl::SetTarget(handle_, target);
        return self();
    }
    Self SetId(int id) const {
        TweenControl::SetId(handle_, id);
        return self();
    }
    // The end value is added to the start value.
    Self SetRelative(bool relative = true) const {
        TweenControl::SetRelative(handle_, relative);
        return self();
    }
    // Plays from the end value back to the start value.
    Self From() const {
        TweenControl::SetFrom(handle_);
        return self();
    }
    // On by default: a finished tween is killed. Keep it to replay it with Goto.
    Self SetAutoKill(bool autoKill) const {
        TweenControl::SetAutoKill(handle_, autoKill);
        return self();
    }
    Self Pause() const {
        TweenControl::SetPlaying(handle_, false);
        return self();
    }
    Self Play() const {
        TweenControl::SetPlaying(handle_, true);
        return self();
    }

    Self OnStart(TweenCallback c) const { return On(TweenControl::Event::Start, std::move(c)); }
    Self OnUpdate(TweenCallback c) const { return On(TweenControl::Event::Update, std::move(c)); }
    Self OnStepComplete(TweenCallback c) const { return On(TweenControl::Event::StepComplete, std::move(c)); }
    Self OnComplete(TweenCallback c) const { return On(TweenControl::Event::Complete, std::move(c)); }
    Self OnKill(TweenCallback c) const { return On(TweenControl::Event::Kill, std::move(c)); }

    // Completing first sets the end value and calls on-complete.
    void Kill(bool complete = false) const { TweenControl::Kill(handle_, complete); }
    // Jumps to the end (of the current loop, for endless ones) and calls on-complete.
    void Complete() const { TweenControl::Complete(handle_); }
    // Seconds from the start, after the delay and counting loops. Pauses unless andPlay; a
    // position at or past the end completes the tween.
    void Goto(float position, bool andPlay = false) const { TweenControl::Goto(handle_, position, andPlay); }

    bool IsActive() const { return TweenControl::IsActive(handle_); }
    bool IsPlaying() const { return TweenControl::IsPlaying(handle_); }
    // Seconds played after the delay; without loops, within the current loop.
    float Elapsed(bool includeLoops = true) const { return TweenControl::Elapsed(handle_, includeLoops); }
    // Infinity for endless loops.
    float Duration(bool includeLoops = true) const { return TweenControl::Duration(handle_, includeLoops); }

    TweenHandle handle() const { return handle_; }

protected:
    BasicTween() = default;
    explicit BasicTween(TweenHandle h) : handle_(h) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self On(TweenControl::Event e, TweenCallback c) const {
        TweenControl::SetCallback(handle_, e, std::move(c));
        return self();
    }

    TweenHandle handle_;
};

class Tween : public BasicTween<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenHandle h) : BasicTween(h) {}
};

// A timeline of tweens, intervals and callbacks. Its children are driven by it and cannot be paused or
// moved on their own; a killed child drops out. It cannot change once it has started or was nested.
// Callbacks fire when playback passes them forwards. A sequence plays its timeline linearly (ease its
// tweens instead), and incremental loops restart it.
class Sequence : public BasicTween<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenHandle h) : BasicTween(h) {}
    operator Tween() const { return Tween(handle()); }

    Sequence Append(Tween tween) const;
    Sequence Join(Tween tween) const;  // starts with the last tween added
    Sequence Insert(float time, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float time, TweenCallback callback) const;
};

class Tweens {
public:
    // From `from` to `to`; the target, when given, bounds the tween's life.
    template <class T>
    static Tween To(const Object* target, const T& from, const T& to, float duration,
                    std::type_identity_t<TweenSetter<T>> setter) {
        return Create(target, AnyTweenSetter(std::move(setter)), {}, PackTween(from), PackTween(to), duration);
    }
    // From the value the getter reads when the tween starts (after its delay) to `to`.
    template <class T>
    static Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                    const T& to, float duration) {
        return Create(nullptr, AnyTweenSetter(std::move(setter)), AnyTweenGetter(std::move(getter)), {}, PackTween(to),
                      duration);
    }

    // Transform tweens start from the transform's values and have it as their target.
    static Tween Move(Transform& t, const Vector3& to, float duration);
    static Tween Rotate(Transform& t, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Transform& t, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& t, const Quaternion& to, float duration);
    static Tween RotateLocal(Transform& t, const Quaternion& to, float duration);
    static Tween Scale(Transform& t, const Vector3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration);

    // Calls `call` after `seconds`; the call is the tween's on-complete callback. A call the rule runs
    // at once makes no tween and returns an inert handle.
    static Tween DelayedCall(float seconds, TweenCallback call, bool realTime = false,
                             DelayRule rule = DelayRule::NextTweenPass);
    static Sequence NewSequence();

    // Kill every tween with this target or id, inside sequences too; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);

    // Advances every playing tween: game-time ones by Time::deltaTime(), real-time ones by
    // Time::unscaledDeltaTime(). Tweens created during the pass start on the next one.
    static void Update();
    // Kills everything without callbacks (scene resets, tests).
    static void Clear();
    // Live tweens, sequences and their children included.
    static size_t ActiveCount();
    // The tween engine's own warnings below this level are dropped.
    static void SetLogLevel(LogLevel minimum);

private:
    static Tween Create(const Object* target, AnyTweenSetter setter, AnyTweenGetter getter, const TweenValue& from,
                        const TweenValue& to, float duration);
};

}  // namespace Engine
