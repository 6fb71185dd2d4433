/*
 * Loads settings assets from JSON and keeps each one under its path, so later requests get the
 * same object. LoadAny tries the cache first, then notes the path as in progress and has Parse
 * build the asset; reading its fields can lead back into LoadAny for the assets it refers to. Only
 * an asset that passes each check in Parse is stored, so a failed load is tried afresh on the next
 * request.
 */
#include "engine/data/AssetDatabase.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldLinks.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"

namespace Engine {
namespace {
struct State {
    // Owns the assets: LoadAny hands out plain pointers, which dangle once this map is cleared.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded;
    std::vector<std::string> loading;  // assets whose fields are being read, to catch cycles
};
State& S() {
    static State s;
    return s;
}

// A run's assets, changed values included, go with it; the next run reads them again from its root.
const ClassState kClassState{[] { S().loaded.clear(); }};

std::unique_ptr<Asset> Parse(const std::string& path, std::string& error) {
    const std::string rel = path + ".json";
    const std::string file = Assets::DisplayName(rel);
    nlohmann::json doc;
    if (!Assets::ReadJson(rel, doc, error)) return nullptr;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        error = file + ": expected {\"type\": \"...\", \"fields\": {...}}";
        return nullptr;
    }
    // An unknown key is an error, so a misspelt "fields" is reported instead of leaving the asset
    // at its defaults.
    for (auto& [key, value] : doc.items())
        if (key != "type" && key != "fields") {
            error = fmt::format("{}: unknown key '{}'", file, key);
            return nullptr;
        }
    const std::string& type = doc["type"].get_ref<const std::string&>();
    std::unique_ptr<Asset> asset = TypeRegistry::CreateAsset(type);
    if (!asset) {
        error = file + ": unknown asset type '" + type + "'";
        return nullptr;
    }
    asset->SetAssetPath(path);
    // With neither a scene nor a root, ReadRef turns down object references, while links to other
    // assets still load.
    PathLinks noObjects(nullptr, nullptr);
    JsonReader reader(noObjects);
    if (doc.contains("fields") && !reader.Read(doc["fields"], *asset)) {
        error = file + ": " + type + ", " + reader.error();
        return nullptr;
    }
    if (std::string invalid = asset->Validate(); !invalid.empty()) {
        error = file + ": " + type + ": " + invalid;
        return nullptr;
    }
    return asset;
}
}  // namespace

Asset* AssetDatabase::LoadAny(std::string_view path, std::string& error) {
    auto& s = S();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second.get();
    const std::string key(path);
    // If a refers to b and b to a, the list holds a and b when a is asked for again, and that
    // inner load fails instead of recursing without end.
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
        error = "asset '" + key + "' refers back to itself";
        return nullptr;
    }
    s.loading.push_back(key);
    // Popped even when asset code throws, so a retry is not taken for a cycle.
    struct Loading {
        std::vector<std::string>& stack;
        ~Loading() { stack.pop_back(); }
    } loading{s.loading};
    std::unique_ptr<Asset> asset = Parse(key, error);
    if (!asset) return nullptr;
    // The cycle check keeps a nested load from storing this key first, so emplace does insert the
    // new asset.
    return s.loaded.emplace(key, std::move(asset)).first->second.get();
}

}  // namespace Engine
