/*
 * Reads object templates on first request and serves repeats from a process-wide cache, which the
 * registered class state clears. Only a file that passes the shape check is cached, so a failed
 * path is read again next time.
 */
#include "engine/data/Templates.h"

#include <map>

#include "engine/core/ClassState.h"
#include "engine/data/Assets.h"

namespace Engine {
namespace {
std::map<std::string, Template, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, Template, std::less<>>;
    return *cache;
}

// A later run may read another assets root, so its templates are read afresh.
const ClassState kClassState{[] { Cache().clear(); }};
}  // namespace

const Template* Templates::Get(std::string_view path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    const std::string rel = std::string(path) + ".json";
    Template t{Assets::DisplayName(rel), {}};
    nlohmann::json doc;
    if (!Assets::ReadJson(rel, doc, error)) return nullptr;
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("object") || !doc["object"].is_object()) {
        error = t.file + ": expected {\"object\": {...}}";
        return nullptr;
    }
    t.object = std::move(doc["object"]);
    // Map nodes do not move when others are added, so the returned pointer stays good until the
    // cache is cleared.
    return &cache.emplace(std::string(path), std::move(t)).first->second;
}

}  // namespace Engine
