#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "framework/helpers/FindInLoadedScenes.h"

namespace Game::Core {

// Base of components of which one instance is wanted, made on first use. The first one created wins
// (Engine::FirstInstance); a later copy destroys its own object at creation and sets _awakeDestroyObj,
// so a derived Awake knows to stop.
template <class T>
class MonoSingleton : public Engine::Component {
    using _instance = Engine::FirstInstance<T>;

public:
    // The live instance: a recorded one, else one found in the loaded scenes (woken now if its object
    // is live, so it is as ready as a created one), else a new object named after the type.
    static T* Instance() {
        if (T* live = _instance::Instance()) return live;
        if (T* found = FindInLoadedScenes<T>()) {
            found->gameObject().WakeEarly(*found);
            return found;
        }
        Engine::GameObject* object = Engine::GameObject::Create(T::kTypeName);
        T* created = object->AddComponent<T>();
        // Inside a creation batch the new component wakes later; recorded now, its Awake keeps it.
        if (!_instance::HasInstance()) _instance::Claim(created);
        if (!_instance::HasInstance())
            Engine::Log::Error("Can't return instance of {}. Something went wrong!", T::kTypeName);
        return _instance::Instance();
    }
    static bool HasInstance() { return _instance::HasInstance(); }
    // The recorded instance without creating one; null when none is live.
    static T* ExistingInstance() { return _instance::Instance(); }
    static void DeleteInstance() {
        if (T* live = _instance::Instance()) Engine::Destroy(&live->gameObject());
        _instance::Forget();
    }

protected:
    void Awake() override {
        if (_instance::Claim(static_cast<T*>(this))) return;
        _awakeDestroyObj = true;
        Engine::Destroy(&gameObject());
    }
    void OnDestroy() override { _instance::Release(static_cast<T*>(this)); }

    bool _awakeDestroyObj = false;
};

}  // namespace Game::Core
