/*
 * Keeps one map of factories for components and one for assets, and makes an object by calling the
 * factory stored under its type name, or returns null when the name is unknown.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

namespace Engine {
namespace {
struct Registry {
    std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> components;
    std::map<std::string, TypeRegistry::AssetFactory, std::less<>> assets;
};
// Built on the first call, so types can register from static initialisers in whatever order those
// run.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::AddComponentType(std::string_view name, ComponentFactory f) {
    // Registering a name again replaces its earlier factory.
    R().components[std::string(name)] = f;
}
void TypeRegistry::AddAssetType(std::string_view name, AssetFactory f) { R().assets[std::string(name)] = f; }

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
    auto it = R().components.find(name);
    return it == R().components.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) {
    auto it = R().assets.find(name);
    return it == R().assets.end() ? nullptr : it->second();
}

std::vector<std::string> TypeRegistry::ComponentTypeNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (auto& [n, f] : R().components) names.push_back(n);
    return names;
}

}  // namespace Engine
