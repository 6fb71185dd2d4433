#pragma once
#include <string>

namespace Engine {

class Scene;

// Scenes from files: the ordered list assets/scenes/scenes.json = {"scenes": ["Demo", ...]} and one
// file per scene, assets/scenes/<Name>.json.
class SceneLoader {
public:
    // Loads the scene list and makes SceneManager loads build scenes from their files.
    // False with the scene list's error (the builder is installed all the same).
    static bool Install(std::string& error);
    // The same, logging the error.
    static bool Install();
    // Reads the scene list into SceneManager::SetSceneList.
    static bool LoadSceneList(std::string& error);
    // Fills `scene` from assets/scenes/<scene name>.json. Returns the error, or empty.
    static std::string Build(Scene& scene);
};

}  // namespace Engine
