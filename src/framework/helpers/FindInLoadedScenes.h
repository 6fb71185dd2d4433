#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Game::Core {

// The first live component of type T on any object of the loaded scenes, active or not.
template <class T>
T* FindInLoadedScenes() {
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
        for (auto& object : scene->objects())
            if (!object->IsDestroying())
                if (T* found = object->template GetComponent<T>(); found && !found->IsDestroying()) return found;
    return nullptr;
}

}  // namespace Game::Core
