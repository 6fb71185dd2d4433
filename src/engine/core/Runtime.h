#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class Object;

// A module's hooks into the frame (input, physics, animation, rendering). Systems run in `order`.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void EarlyUpdate() {}     // before Start and the fixed steps: input
    virtual void FixedStep() {}       // after every FixedUpdate pass: physics step and triggers
    virtual void PostLateUpdate() {}  // after LateUpdate: animation
    virtual void Render() {}
    virtual void EndOfFrame() {}
    int order = 0;
};

// The frame: input → fixed steps (FixedUpdate, physics) → Update → routines → tweens → LateUpdate →
// animation → render → end of frame (deferred destroys, pending scene loads).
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
