#pragma once
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace Engine {

// Settings assets: assets/<path>.json = {"type": "GlobalSettings", "fields": {...}}. Each is loaded
// once, on first use, and lives for the rest of the run.
class AssetDatabase {
public:
    // Null with a message naming the file and field when the asset cannot be loaded.
    static Asset* LoadAny(std::string_view path, std::string& error);

    // Null (and an error logged) when the asset cannot be loaded or is not a T.
    template <class T>
    static T* Load(std::string_view path) {
        std::string error;
        Asset* asset = LoadAny(path, error);
        if (!asset) {
            Log::Error("{}", error);
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) Log::Error("asset '{}' is a {}, expected a {}", path, asset->TypeName(), T::kTypeName);
        return typed;
    }
};

}  // namespace Engine
