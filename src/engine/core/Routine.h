#pragma once
// Routines: C++20 coroutines run on a component, resumed once per frame after Update.
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; ... } }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace Engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;  // game time: never ends while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// The predicate is read by reference: keep the wait alive across the co_await (a temporary in the
// co_await expression is, and so is a reused member).
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Until, While, Child };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        const std::function<bool()>* predicate = nullptr;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const WaitForSecondsRealtime& w);
        std::suspend_always await_transform(const WaitUntil& w);
        std::suspend_always await_transform(const WaitWhile& w);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a running routine; inert once it ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class Component;

// Runs every component's routines. The runtime owns one and steps it once per frame.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static void Step();
    static void Clear();
    static size_t Count();
};

}  // namespace Engine
