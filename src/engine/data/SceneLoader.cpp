/*
 * Connects scene files to SceneManager: Install() registers Build() as the scene builder and hands
 * over the ordered list of scene names. Build() later reads one scene's file and lets an
 * ObjectBuilder fill the scene. Errors travel as strings, and LoadSceneList() passes its list on
 * only after each entry has been checked, so a bad file leaves the previous list in place.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonValue.h"
#include "engine/data/ObjectBuilder.h"

namespace Engine {

bool SceneLoader::Install(std::string& error) {
    SceneManager::SetBuilder(&Build);
    return LoadSceneList(error);
}

bool SceneLoader::Install() {
    std::string error;
    if (Install(error)) return true;
    Log::Error("{}", error);
    return false;
}

bool SceneLoader::LoadSceneList(std::string& error) {
    const std::string rel = "scenes/scenes.json";
    const std::string file = Assets::DisplayName(rel);
    nlohmann::json doc;
    if (!Assets::ReadJson(rel, doc, error)) return false;
    // Puts the file's name before the message and returns false for the caller to pass on.
    const auto fail = [&](const std::string& message) {
        error = file + ": " + message;
        return false;
    };
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes") || !doc["scenes"].is_array())
        return fail("expected {\"scenes\": [names...]}");
    std::vector<std::string> names;
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
            return fail("expected a scene name, got " + JsonValue::Describe(entry));
        const std::string& name = entry.get_ref<const std::string&>();
        if (std::find(names.begin(), names.end(), name) != names.end())
            return fail("scene '" + name + "' is listed twice");
        names.push_back(name);
    }
    SceneManager::SetSceneList(std::move(names));
    return true;
}

std::string SceneLoader::Build(Scene& scene) {
    const std::string rel = "scenes/" + scene.name() + ".json";
    nlohmann::json doc;
    std::string error;
    if (!Assets::ReadJson(rel, doc, error)) return error;
    // Declared after `doc`, whose JSON it points into, and destroyed at the return, which wakes
    // the objects; the result string is made before that.
    ObjectBuilder builder(scene);
    return builder.BuildScene(doc, Assets::DisplayName(rel)) ? std::string() : builder.error();
}

}  // namespace Engine
