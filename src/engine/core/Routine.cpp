/*
 * Runs coroutines on behalf of components, resuming each one when its wait is over. A co_await
 * records the kind of wait and its deadline, predicate or child in the promise; Step, meant to run
 * once a frame, tests that record and resumes the routines that are ready. A routine waiting on
 * another owns it through its promise, so the scheduler stores only the outermost handle and
 * reaches the rest through the chain. Handles pair a slot with a generation, and a stopped slot is
 * reused only after Compact has removed it from the start order.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// Rethrows only to learn the exception's type. Nothing escapes to the scheduler: the routine
// counts as finished, and a parent waiting on it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Exception("routine ended by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    // Ready from the next frame on, wherever in this frame the wait began (input, Update, a routine).
    kind = WaitKind::NextFrame;
    // Ready compares with a strict greater-than: a wait begun in frame 10 is over in frame 11.
    until = static_cast<double>(Time::frameCount());
    return {};
}
std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    kind = WaitKind::GameTime;
    until = static_cast<double>(Time::time()) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    kind = WaitKind::RealTime;
    until = static_cast<double>(Time::realtimeSinceStartup()) + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    kind = WaitKind::Until;
    // A pointer is enough when the wait is a temporary in the co_await expression, since that
    // temporary lives in the suspended frame until the routine resumes.
    predicate = &w.predicate;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(const WaitWhile& w) {
    kind = WaitKind::While;
    predicate = &w.predicate;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    kind = WaitKind::Child;
    // The promise now holds the child's frame, which Advance destroys on completion or
    // DestroyChain when the routine is stopped.
    child = c.Release();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {

void DestroyChain(Routine::Handle h) {
    while (h) {
        // The promise lives inside the frame, so the child must be read before the frame is
        // destroyed.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

bool Ready(Routine::promise_type& p) {
    switch (p.kind) {
        case Routine::WaitKind::None: return true;
        case Routine::WaitKind::NextFrame: return static_cast<double>(Time::frameCount()) > p.until;
        case Routine::WaitKind::GameTime: return Time::time() >= p.until - 1e-6;
        case Routine::WaitKind::RealTime: return Time::realtimeSinceStartup() >= p.until - 1e-6;
        case Routine::WaitKind::Until: return (*p.predicate)();
        case Routine::WaitKind::While: return !(*p.predicate)();
        // Not answered here, because Advance handles a child wait itself by advancing the child.
        case Routine::WaitKind::Child: return false;
    }
    return true;
}

// Advances a routine (and the child it waits on) as far as it can this frame. Returns true when done.
bool Advance(Routine::Handle h, bool justStarted) {
    auto& p = h.promise();
    if (p.kind == Routine::WaitKind::Child) {
        // Recurses to the innermost routine, the one actually waiting. When it finishes, its
        // parent resumes in the same frame instead of losing one per level.
        if (!Advance(p.child, false)) return false;
        p.child.destroy();
        p.child = {};
        p.kind = Routine::WaitKind::None;
    } else if (!justStarted && !Ready(p)) {
        return false;
    }
    // A routine that waits on a child starts the child at once, as if it were called.
    while (true) {
        // Cleared so that the kind seen after resume comes from a new co_await and not from the
        // wait just finished.
        p.kind = Routine::WaitKind::None;
        h.resume();
        if (h.done()) return true;
        if (p.kind != Routine::WaitKind::Child) return false;
        // The kind stays Child, so the next Advance goes down to this child again. A child that
        // finishes without waiting lets the loop resume the parent at once.
        if (!Advance(p.child, true)) return false;
        p.child.destroy();
        p.child = {};
    }
}

struct Entry {
    Routine::Handle handle;
    // An id instead of a pointer, so Step can tell that the component was destroyed.
    ObjectId owner;
    uint32_t generation = 0;
};

struct SchedulerState {
    std::vector<Entry> entries;  // slot-indexed; generation 0 marks a free slot
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> pendingFree;  // reusable after the order list drops them
    std::vector<uint32_t> order;        // slots in start order
    uint32_t running = UINT32_MAX;      // the slot being resumed: its frame must not be destroyed under it
    bool runningStopped = false;
    uint32_t nextGeneration = 1;
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}

// Stops a slot's routine. For the one being resumed it only sets a flag, and Step frees it once
// control has returned.
void Release(uint32_t slot) {
    auto& s = S();
    Entry& e = s.entries[slot];
    if (e.generation == 0) return;
    if (slot == s.running) {
        s.runningStopped = true;
        return;
    }
    Routine::Handle h = e.handle;
    // Emptied before the frames go, so destructors of the routine's locals that call the scheduler
    // find this routine already stopped.
    e = Entry{};
    s.pendingFree.push_back(slot);
    DestroyChain(h);
}

void Compact() {
    auto& s = S();
    // The order list must drop a slot before it becomes free; otherwise a reused slot would be
    // listed twice and advanced twice a frame.
    std::erase_if(s.order, [&](uint32_t slot) { return s.entries[slot].generation == 0; });
    s.freeSlots.insert(s.freeSlots.end(), s.pendingFree.begin(), s.pendingFree.end());
    s.pendingFree.clear();
}

}  // namespace

// Takes ownership of the routine and runs it at once up to its first wait. One that finishes there
// never takes a slot, and the caller gets an empty handle, as for an inactive owner.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.isActiveAndEnabled()) {
        Log::Warning("routine not started: {} on '{}' is inactive", owner.TypeName(), owner.TraceName());
        h.destroy();
        return {};
    }
    if (Advance(h, true)) {
        h.destroy();
        return {};
    }
    auto& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.entries.size());
        s.entries.push_back({});
    }
    // The counter is shared by all slots, so an old handle does not match a later tenant: after
    // slot 2 passes from generation 5 to 9, a handle {2, 5} reads as not running.
    const uint32_t gen = s.nextGeneration++;
    s.entries[slot] = Entry{h, owner.Id(), gen};
    s.order.push_back(slot);
    return {slot, gen};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    auto& s = S();
    return handle && handle.slot < s.entries.size() && s.entries[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) Release(handle.slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto& s = S();
    for (uint32_t slot : s.order)
        if (s.entries[slot].generation != 0 && s.entries[slot].owner == owner.Id()) Release(slot);
}

void RoutineScheduler::Step() {
    auto& s = S();
    // Routines started during this step wait for the next frame.
    const size_t count = s.order.size();
    // Goes by index and copies what it needs, because a resumed routine may start others and make
    // both vectors reallocate.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = s.order[i];
        const uint32_t gen = s.entries[slot].generation;
        if (gen == 0) continue;
        auto* owner = static_cast<Component*>(Object::Find(s.entries[slot].owner));
        // Disabling the owner ends its routines for good; they do not pick up again when it is
        // re-enabled.
        if (!owner || !owner->isActiveAndEnabled()) {
            Release(slot);
            continue;
        }
        const Routine::Handle h = s.entries[slot].handle;
        s.running = slot;
        s.runningStopped = false;
        const bool done = Advance(h, false);
        // Reset before Release, which would otherwise only set the flag again and leave the frame
        // alive.
        s.running = UINT32_MAX;
        // The routine may have stopped itself (or its owner) while it ran.
        if (done || s.runningStopped) Release(slot);
    }
    Compact();
}

void RoutineScheduler::Clear() {
    auto& s = S();
    for (uint32_t slot = 0; slot < s.entries.size(); ++slot) Release(slot);
    Compact();
}

size_t RoutineScheduler::Count() {
    auto& s = S();
    // Stopped slots stay in the order list until Compact, so the list's size alone could count too
    // many.
    return static_cast<size_t>(
        std::count_if(s.order.begin(), s.order.end(), [&](uint32_t slot) { return s.entries[slot].generation != 0; }));
}

}  // namespace Engine
