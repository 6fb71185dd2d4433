#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::Core {

// Base of objects that know they are pooled: in use from OnObjectReuse() until Destroy() sends the
// object back (now, after a delay, or when every pool object is called back on a scene change).
class PoolObject : public Engine::Component {
    VELMORA_COMPONENT(PoolObject)
public:
    // Raising it sends every pool object in use back to its pool.
    static inline Engine::Event<> OnDeactivateAllPoolObjects{"PoolObject.OnDeactivateAllPoolObjects"};

    PoolObject();
    ~PoolObject() override;

    bool IsPoolObjectUsed() const { return _isPoolObjectUsed; }
    bool HasPendingDestroy() const { return _pendingSlot >= 0; }

    // Called by the pool when the object leaves it; an override runs the base first.
    virtual void OnObjectReuse();
    // Back to the pool now: deactivates the object and marks it free. An override runs the base first.
    virtual void Destroy();
    // Back to the pool after `delay` seconds of game time, unless a delayed return is already pending
    // (the earlier deadline stands).
    void Destroy(float delay);

    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    friend struct PoolObjectLists;

    bool _isPoolObjectUsed = false;
    // Places in the lists of used objects and of pending delayed returns; -1 when not listed.
    int _usedSlot = -1;
    int _pendingSlot = -1;
    double _destroyAt = 0;  // game time of the pending delayed return
};

}  // namespace Game::Core
