#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class Object;

// Where each module's frame hooks run among the others'. Inside each hook below, the systems that
// have one run in this order; the frame itself is laid out at Runtime.
enum class FrameSlot {
    Input,           // EarlyUpdate: the platform's events (touches, keys, focus, quit)
    AdDelivery,      // EarlyUpdate: the ad service's notices, before anything reads its state
    Physics,         // FixedStep: the physics step and its trigger callbacks, before other fixed-step work
    ServiceNotices,  // EarlyUpdate: the review prompt's answers; EndOfFrame: notifications that fell due
    UIPointer,       // PreUpdate: the frame's touches become pointer events on the UI
    Animation,       // PostLateUpdate: animators advance
    PoolReturns,     // PostLateUpdate: pooled objects whose time is up go back to their pools
    Autopilot,       // PostLateUpdate: the autoplay finger reads the settled frame and steers
    PoseFeed,        // PostLateUpdate: characters take their poses from their animators
    SceneRender,     // Render: the scene through its cameras
    UI,              // Render: the canvases over the scene
    Present,         // EndOfFrame: the drawn frame is shown
};

// A module's hooks into the frame (input, physics, animation, rendering), run in its slot's order.
class FrameSystem {
public:
    explicit FrameSystem(FrameSlot slot) : frameSlot(slot) {}
    virtual ~FrameSystem() = default;
    virtual void EarlyUpdate() {}     // before Start and the fixed steps: input
    virtual void FixedStep() {}       // after every FixedUpdate pass: physics step and triggers
    virtual void PreUpdate() {}       // after the fixed steps, before Update: UI pointer dispatch
    virtual void PostLateUpdate() {}  // after LateUpdate: animation
    virtual void Render() {}
    virtual void EndOfFrame() {}
    const FrameSlot frameSlot;
};

// The frame: input → fixed steps (FixedUpdate, physics) → UI pointer dispatch → Update → routines →
// tweens → LateUpdate → animation → render → end of frame (deferred destroys, pending scene loads).
class Runtime {
public:
    static void Frame();
    static void AddSystem(FrameSystem& system);
    static void RemoveSystem(FrameSystem& system);

    // Delivered to every live component, e.g. on window focus changes and before quitting.
    static void SendApplicationFocus(bool focused);
    static void RequestQuit();
    static bool QuitRequested();

    // Tears every scene, routine and tween down, then puts every class-wide state back to its start
    // values (ClassState), so a later run in the same process starts as a fresh one (tests, shutdown).
    static void Shutdown();

    // Engine side.
    static void Register(Component& c);
    static void Unregister(Component& c);
    static void QueueStart(Component& c);
    static void QueueDestroy(Object& o);
    static void FlushDestroys();
    static std::size_t LiveComponentCount();

private:
    static void RunStarts();
};

}  // namespace Engine
