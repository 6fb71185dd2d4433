#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Component and asset types by name, for data files. Each module registers its types at start-up.
class TypeRegistry {
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using AssetFactory = std::unique_ptr<Asset> (*)();

    template <class T>
    static void RegisterComponent() {
        AddComponentType(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
    }
    template <class T>
    static void RegisterAsset() {
        AddAssetType(T::kTypeName, [] { return std::unique_ptr<Asset>(new T()); });
    }

    static void AddComponentType(std::string_view name, ComponentFactory factory);
    static void AddAssetType(std::string_view name, AssetFactory factory);
    // Null when the type is unknown.
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    static std::unique_ptr<Asset> CreateAsset(std::string_view name);
    static std::vector<std::string> ComponentTypeNames();
};

}  // namespace Engine
