#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
// Defined in Routine.h, which only the components that start routines need.
class Routine;
struct RoutineHandle;
class FieldVisitor;
class Collider;

// Declares a component's type name for the registry, data files and dumps.
#define VELMORA_COMPONENT(Type)                     \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

// Behaviour attached to a game object. The engine calls the lifecycle in this order:
// Awake (once, when the object is first active) → OnEnable → Start (before its first frame, after every
// object of its scene was created) → FixedUpdate/Update/LateUpdate each frame → OnDisable → OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    virtual const char* TypeName() const = 0;
    // Declares the fields that data files set and state dumps show.
    virtual void Reflect(FieldVisitor&) {}
    // Runtime state that matters to play (health, behaviour, detection), for state dumps only: data
    // never sets it. Visited on values the component hands out, so writing to them changes nothing.
    virtual void ReflectPlayState(FieldVisitor&) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    std::string TraceName() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && enabledCalled_ && !destroyed_; }
    // Start has run: frame systems that drive components (UI pointer dispatch) wait for it, as Update does.
    bool started() const { return started_; }

    // Routines run after Update; they stop when this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Left as they are, the per-frame hooks tell the runtime so at their first call and are called no
    // more (an override never needs to call these).
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Delivered by the physics module in the fixed step, and by the platform on focus changes.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend struct LifecycleAccess;

    enum : uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };

    GameObject* gameObject_ = nullptr;
    uint8_t idleHooks_ = 0;  // the per-frame hooks this component's type does not override
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    size_t runtimeSlot_ = 0;    // position in the runtime's list of components
    size_t hookSlots_[3] = {};  // and in its lists of those using each per-frame hook (idleHooks_' order)
};

}  // namespace Engine
