/*
 * Drives the frame: time advances, queued starts run, then the fixed steps, Update, routines,
 * tweens, LateUpdate and rendering, with the systems' hooks between them. Components register in
 * one creation-order list and one list per hook, and remember their slots. A destroyed component
 * leaves a null behind, so a pass walking by index keeps its place until FlushDestroys closes the
 * gaps. Starts and destroys are queued by object id and looked up when their turn comes.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace Engine {
namespace {
// The per-frame hooks, in the order of Component's idle bits.
enum Hook : size_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };

struct RuntimeState {
    std::vector<Component*> components;  // creation order; null where one was destroyed
    // Per hook, the components that may use it, in creation order; null where one was destroyed or
    // turned out to leave the hook as it is, so a pass reads only the ones that do something.
    std::vector<Component*> hooked[kHookCount];
    bool componentsDirty = false;
    // Ids rather than pointers: an object may be gone by the time its entry is read, and the
    // lookup then skips it.
    std::vector<ObjectId> pendingStarts;
    std::vector<ObjectId> pendingDestroys;
    std::vector<FrameSystem*> systems;
    bool quit = false;
};
RuntimeState& S() {
    static RuntimeState* s = new RuntimeState;
    return *s;
}

// Logs a std::exception thrown by a hook, so one failing component does not end the pass for those
// after it.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception("{} of {} on '{}': {}", what, c.TypeName(), c.TraceName(), e.what());
    }
}

bool Runnable(const Component* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroying() && !c->gameObject().IsDestroying();
}
}  // namespace

// Per-frame passes go through these so the lifecycle hooks stay protected.
struct LifecycleAccess {
    static void Start(Component& c) { c.Start(); }
    static void FixedUpdate(Component& c) { c.FixedUpdate(); }
    static void Update(Component& c) { c.Update(); }
    static void LateUpdate(Component& c) { c.LateUpdate(); }
    static bool Started(const Component& c) { return c.started_; }
    // The mask comes from the hook's number: kLateUpdateHook is 2, so its bit is 1 << 2 = 4. The
    // assertion below ties this to Component's constants.
    static bool Idle(const Component& c, Hook hook) { return c.idleHooks_ & (1u << hook); }
    static size_t& Slot(Component& c, Hook hook) { return c.hookSlots_[hook]; }
    static_assert(Component::kIdleFixedUpdate == 1u << kFixedUpdateHook &&
                  Component::kIdleUpdate == 1u << kUpdateHook && Component::kIdleLateUpdate == 1u << kLateUpdateHook);
};

template <void (*Call)(Component&), Hook hook>
static void ForEachRunnable(const char* what) {
    auto& s = S();
    auto& list = s.hooked[hook];
    const size_t count = list.size();  // components created during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled in mid-frame has not had its Start yet and is passed over until
        // RunStarts has called it.
        if (!Runnable(c) || !LifecycleAccess::Started(*c)) continue;
        Guarded(*c, what, [&] { Call(*c); });
        if (list[i] == c && LifecycleAccess::Idle(*c, hook)) {  // still there: not destroyed by its own call
            list[i] = nullptr;
            s.componentsDirty = true;
        }
    }
}

// Enters the component in all the hook lists, whichever hooks it uses; ForEachRunnable later drops
// it from those it leaves idle. The stored slots let Unregister find the entries without a search.
void Runtime::Register(Component& c) {
    auto& s = S();
    c.runtimeSlot_ = s.components.size();
    s.components.push_back(&c);
    for (size_t h = 0; h < kHookCount; ++h) {
        LifecycleAccess::Slot(c, Hook(h)) = s.hooked[h].size();
        s.hooked[h].push_back(&c);
    }
}

void Runtime::Unregister(Component& c) {
    auto& s = S();
    if (c.runtimeSlot_ < s.components.size() && s.components[c.runtimeSlot_] == &c) {
        s.components[c.runtimeSlot_] = nullptr;
        s.componentsDirty = true;
    }
    // A hook slot can be out of date: once an idle component was dropped and the list compacted,
    // its old index may hold another component. The pointer comparison protects that entry.
    for (size_t h = 0; h < kHookCount; ++h)
        if (size_t slot = LifecycleAccess::Slot(c, Hook(h)); slot < s.hooked[h].size() && s.hooked[h][slot] == &c)
            s.hooked[h][slot] = nullptr;
}

void Runtime::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    S().pendingStarts.push_back(c.Id());
}

void Runtime::RunStarts() {
    auto& s = S();
    // Start may enable more components; they start in the same pass.
    for (size_t i = 0; i < s.pendingStarts.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Find(s.pendingStarts[i]));
        if (!c) continue;
        // Cleared before the checks, so a component that is inactive now can be queued again
        // later.
        c->startQueued_ = false;
        if (c->started_ || !Runnable(c)) continue;
        // Set before the call, so a Start that throws is not run a second time.
        c->started_ = true;
        Guarded(*c, "Start", [&] { LifecycleAccess::Start(*c); });
    }
    s.pendingStarts.clear();
}

// The mark takes effect at once and makes Runnable refuse the object, while the destruction itself
// waits for FlushDestroys.
void Runtime::QueueDestroy(Object& o) {
    o.MarkDestroying();
    S().pendingDestroys.push_back(o.Id());
}

void Runtime::FlushDestroys() {
    auto& s = S();
    // The size is read anew on each turn, so objects queued by a destruction go in the same flush.
    for (size_t i = 0; i < s.pendingDestroys.size(); ++i) {
        Object* o = Object::Find(s.pendingDestroys[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            go->DestroyNow();
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            GameObject& owner = c->gameObject();
            owner.DestroyComponentNow(*c);
            auto& list = owner.components_;
            std::erase_if(list, [&](auto& p) { return p.get() == c; });
        }
    }
    s.pendingDestroys.clear();
    if (s.componentsDirty) {
        std::erase(s.components, nullptr);
        // Compaction shifts entries, so the stored slots are rewritten: in [A, null, C], C moves
        // from slot 2 to slot 1.
        for (size_t i = 0; i < s.components.size(); ++i) s.components[i]->runtimeSlot_ = i;
        for (size_t h = 0; h < kHookCount; ++h) {
            std::erase(s.hooked[h], nullptr);
            for (size_t i = 0; i < s.hooked[h].size(); ++i) LifecycleAccess::Slot(*s.hooked[h][i], Hook(h)) = i;
        }
        s.componentsDirty = false;
    }
}

void Runtime::AddSystem(FrameSystem& system) {
    auto& v = S().systems;
    if (std::find(v.begin(), v.end(), &system) != v.end()) return;
    v.push_back(&system);
    // Stable, so systems that share a slot run in the order they were added.
    std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->frameSlot < b->frameSlot; });
}

void Runtime::RemoveSystem(FrameSystem& system) { std::erase(S().systems, &system); }

void Runtime::Frame() {
    auto& s = S();
    Time::BeginFrame();
    for (FrameSystem* sys : s.systems) sys->EarlyUpdate();
    RunStarts();
    // FixedStepsDue is called once per frame because it uses up the accumulated time; the count
    // may be 0 or several.
    for (int steps = Time::FixedStepsDue(); steps > 0; --steps) {
        Time::BeginFixedStep();
        ForEachRunnable<&LifecycleAccess::FixedUpdate, kFixedUpdateHook>("FixedUpdate");
        for (FrameSystem* sys : s.systems) sys->FixedStep();
        Time::EndFixedStep();
    }
    for (FrameSystem* sys : s.systems) sys->PreUpdate();
    ForEachRunnable<&LifecycleAccess::Update, kUpdateHook>("Update");
    RoutineScheduler::Step();
    Tweens::Update();
    ForEachRunnable<&LifecycleAccess::LateUpdate, kLateUpdateHook>("LateUpdate");
    for (FrameSystem* sys : s.systems) sys->PostLateUpdate();
    for (FrameSystem* sys : s.systems) sys->Render();
    FlushDestroys();
    SceneManager::ProcessPendingLoads();
    for (FrameSystem* sys : s.systems) sys->EndOfFrame();
}

// Components whose Start has not run yet are told too, but not those created by a handler during
// this pass.
void Runtime::SendApplicationFocus(bool focused) {
    auto& s = S();
    const size_t count = s.components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.components[i];
        if (Runnable(c)) Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

void Runtime::RequestQuit() { S().quit = true; }
bool Runtime::QuitRequested() { return S().quit; }

// Tweens and routines are cleared before the scene objects go. The flush follows the scene
// teardown to close the gaps it leaves, and starts still queued are dropped. Registered systems
// stay.
void Runtime::Shutdown() {
    Tweens::Clear();
    RoutineScheduler::Clear();
    SceneManager::Reset();
    FlushDestroys();
    auto& s = S();
    s.pendingStarts.clear();
    s.quit = false;
    ClassState::ResetAll();
}

size_t Runtime::LiveComponentCount() {
    return static_cast<size_t>(
        std::count_if(S().components.begin(), S().components.end(), [](auto* c) { return c != nullptr; }));
}

}  // namespace Engine
