#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/helpers/FindInLoadedScenes.h"

namespace Game::Core {

// Base of components of which one instance is wanted. The first one created wins; a later copy
// destroys its own object at creation and sets _awakeDestroyObj, so a derived Awake knows to stop.
template <class T>
class MonoSingleton : public Engine::Component {
public:
    // The live instance: a recorded one, else one found in the loaded scenes (woken now if its object
    // is live, so it is as ready as a created one), else a new object named after the type.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if (T* found = FindInLoadedScenes<T>()) {
            found->gameObject().WakeEarly(*found);
            return found;
        }
        Engine::GameObject* object = Engine::GameObject::Create(T::kTypeName);
        T* created = object->AddComponent<T>();
        // Inside a creation batch the new component wakes later; recorded now, its Awake keeps it.
        if (!_instance) Record(created);
        if (!_instance) Engine::Log::Error("Can't return instance of {}. Something went wrong!", T::kTypeName);
        return _instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // The recorded instance without creating one; null when none is live.
    static T* ExistingInstance() { return _instance.Get(); }
    static void DeleteInstance() {
        if (T* live = _instance.Get()) Engine::Destroy(&live->gameObject());
        _instance.Reset();
    }

protected:
    void Awake() override {
        if (_instance && _instance.Get() != this) {
            _awakeDestroyObj = true;
            Engine::Destroy(&gameObject());
            return;
        }
        Record(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

    bool _awakeDestroyObj = false;

private:
    static void Record(T* instance) {
        // The runtime's reset forgets the instance; registered with the first one, as none came before.
        static const Engine::ClassState classState{[] { _instance.Reset(); }};
        _instance = instance;
    }

    static inline Engine::Ref<T> _instance;
};

}  // namespace Game::Core
