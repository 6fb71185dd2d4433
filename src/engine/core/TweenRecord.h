#pragma once
// Inside the tween engine: the record behind every handle and the pool that owns them.
#include <fmt/format.h>

#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace Engine::TweenEngine {

inline constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

enum class Kind : uint8_t { Value, Call, Sequence };
enum class State : uint8_t { Free, Alive, Dead };

struct SequenceChild {
    TweenHandle tween;
    float start = 0;
};
struct SequenceCallback {
    float time = 0;
    TweenCallback call;
};

struct Record {
    uint32_t slot = 0;
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;

    // Timeline. `time` runs from 0 over the delay and then every loop; double, so endless loops keep
    // their precision.
    double time = 0;
    float delay = 0;
    float duration = 0;  // one loop
    int loops = 1;       // -1: endless
    int64_t loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool realTime = false;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    // DelayRule::NextFrame: no pass before this frame advances it, and a play head within float
    // noise of the end counts as there.
    int64_t firstFrame = 0;
    bool reachesEndWithinNoise = false;

    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    ObjectId target;
    int id = 0;
    uint32_t parent = kNoParent;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Value tweens: the given values, and the resolved ones once started.
    AnyTweenSetter setter;
    AnyTweenGetter getter;
    TweenValue fromValue{}, toValue{}, startValue{}, endValue{};

    // Sequences: children in the order added (later ones win where they overlap), callbacks by time.
    std::vector<SequenceChild> children;
    std::vector<SequenceCallback> callbacks;
    float lastStart = 0;

    bool nested() const { return parent != kNoParent; }
    bool endless() const { return loops < 0 && duration > 0; }
    // How many loops count; an endless loop of no length would never end, so it plays once.
    int effectiveLoops() const { return loops < 0 ? (duration > 0 ? -1 : 1) : loops; }
    double playLength() const;  // loops included; infinity when endless
    double totalTime() const { return delay + playLength(); }
};

// The pool. Records never move (callbacks may run while new ones are made) and are recycled only
// when no callback is running, so a record killed from its own callback stays intact until then.
Record* Find(TweenHandle h);  // alive records only
Record& At(uint32_t slot);
inline TweenHandle HandleOf(const Record& r) { return {r.slot, r.generation}; }
Record& Allocate(Kind kind);
void MarkKilled(Record& r);
inline bool Alive(const Record& r) { return r.state == State::Alive; }
// Slots of every record in creation order; dead ones are dropped when recycled.
const std::vector<uint32_t>& UpdateOrder();
size_t AliveCount();
void SetLogMinimum(LogLevel level);

// Moves the play head, applying values and, with `callbacks`, calling the tween's callbacks.
void MoveTo(Record& r, double time, bool callbacks);
void Complete(Record& r);
void Kill(Record& r, bool callbacks);
// Sequence side (TweenSequence.cpp): play times after the delay.
void DriveSequence(Record& s, double from, double to, bool callbacks);

// Holds back recycling while callbacks may run.
class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

// Calls user code; an exception is logged and stops there.
void Invoke(const Record& r, const char* what, const TweenCallback& callback);

// Loop index holding play time t (after the delay). A loop's end belongs to it, so the end value
// shows on the frame that reaches it.
int64_t LoopAt(const Record& r, double play);

// A duration, delay or time given by the caller: negative or non-finite ones are reported and read as 0.
float Seconds(float value, const char* what);

void WriteLog(LogLevel level, std::string_view message);
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    WriteLog(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace Engine::TweenEngine
