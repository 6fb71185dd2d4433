#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Reflect.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

// How reference and asset fields are written and read back. Null values (empty refs, no asset) are
// handled by the reader and writer themselves.
class FieldLinks {
public:
    virtual ~FieldLinks() = default;
    // False with a message when the value names nothing that fits the target.
    virtual bool ReadRef(const nlohmann::json& value, const RefTarget& target, ObjectId& id, std::string& error) = 0;
    virtual nlohmann::json WriteRef(Object& object) = 0;
    // Default form {"asset": "settings/GlobalSettings"}, loaded through the asset database.
    virtual bool ReadAsset(const nlohmann::json& value, const AssetType& type, Asset*& asset, std::string& error);
    virtual nlohmann::json WriteAsset(Asset& asset);
};

// {"ref": "Path/To/Object"}: a path in a scene, or relative to a root object ("" names the root).
// With neither, object references are an error (settings assets).
class PathLinks final : public FieldLinks {
public:
    // The files template instances were made from, by their root object: a reference to an instance
    // that lacks what it should have names its template, the file to look at.
    using MadeFrom = std::unordered_map<const GameObject*, const std::string*>;

    PathLinks(const Scene* scene, Transform* root, const MadeFrom* madeFrom = nullptr)
        : scene_(scene), root_(root), madeFrom_(madeFrom) {}
    bool ReadRef(const nlohmann::json& value, const RefTarget& target, ObjectId& id, std::string& error) override;
    nlohmann::json WriteRef(Object& object) override;

private:
    const Scene* scene_;
    Transform* root_;
    const MadeFrom* madeFrom_;
};

// The game object an object reference lands on: itself, a transform's or a component's owner.
GameObject* OwnerObject(Object& object);

}  // namespace Engine
