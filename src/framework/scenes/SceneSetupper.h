#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Core {

// Put first in each scene: when the scene comes up it sends every pool object in use back to its
// pool, drops the previous scene's canvases from the canvas manager and sets up this scene's own
// (a SceneUIContainer on a direct child, whose canvases stay inactive until it announces them).
class SceneSetupper : public Engine::Component {
    VELMORA_COMPONENT(SceneSetupper)
protected:
    void Awake() override;
    // What a scene adds to its setup; the base sets up the scene's canvases.
    virtual void OnSceneSetup();

    // T on the first direct child that has one, in child order; null when none has.
    template <class T>
    T* FindComponent() const {
        for (Engine::Transform* child : transform().children())
            if (T* found = child->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
};

}  // namespace Game::Core
