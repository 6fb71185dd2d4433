#pragma once
#include <vector>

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

// Every component of type T on the active scene's objects that are active, in the scene's order.
template <class T>
void GatherInActiveScene(std::vector<T*>& out) {
    out.clear();
    for (auto& object : Engine::SceneManager::GetActiveScene().objects())
        if (T* c = object->template GetComponent<T>(); c && object->activeInHierarchy()) out.push_back(c);
}

}  // namespace Game::Core
