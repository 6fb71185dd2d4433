/*
 * Turns the links in a data file's fields into live objects and back: {"asset": path} goes through
 * AssetDatabase, {"ref": path} through a search below a root transform or, without one, in a
 * scene. A failed read returns false with a message and leaves the caller's result untouched. A
 * write gives JSON null for an asset without a path or an object without an owner.
 */
#include "engine/data/FieldLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonValue.h"

namespace Engine {
namespace {
// The key must stand alone: {"ref": "A", "x": 1} is refused, and so is a value that is not a
// string.
bool StringUnder(const nlohmann::json& value, const char* key, std::string& out, std::string& error) {
    if (value.is_object() && value.size() == 1 && value.contains(key) && value[key].is_string()) {
        out = value[key].get<std::string>();
        return true;
    }
    error = std::string("expected {\"") + key + "\": \"...\"}, got " + JsonValue::Describe(value);
    return false;
}

// Climbs from the object to the root, putting each name in front: "Door", then "House/Door". The
// root itself gives an empty path, which ReadRef resolves back to the root. The object must be the
// root or lie below it, since nothing else ends the climb.
std::string RelativePath(const GameObject& go, const Transform& root) {
    std::string path;
    for (const Transform* t = &go.transform(); t != &root; t = t->parent())
        path.insert(0, path.empty() ? t->gameObject().name() : t->gameObject().name() + '/');
    return path;
}
}  // namespace

GameObject* OwnerObject(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) return go;
    if (auto* t = dynamic_cast<Transform*>(&object)) return &t->gameObject();
    if (auto* c = dynamic_cast<Component*>(&object)) return &c->gameObject();
    return nullptr;
}

bool FieldLinks::ReadAsset(const nlohmann::json& value, const AssetType& type, Asset*& asset, std::string& error) {
    std::string path;
    if (!StringUnder(value, "asset", path, error)) return false;
    Asset* loaded = AssetDatabase::LoadAny(path, error);
    if (!loaded) return false;
    // A mismatch fails only this field; the asset stays cached for fields that accept its type.
    if (!type.accepts(loaded)) {
        error = "asset '" + path + "' is a " + loaded->TypeName() + ", expected a " + type.typeName;
        return false;
    }
    asset = loaded;
    return true;
}

nlohmann::json FieldLinks::WriteAsset(Asset& asset) {
    if (asset.assetPath().empty()) return nullptr;  // made in code: no file names it
    return {{"asset", asset.assetPath()}};
}

bool PathLinks::ReadRef(const nlohmann::json& value, const RefTarget& target, ObjectId& id, std::string& error) {
    std::string path;
    if (!StringUnder(value, "ref", path, error)) return false;
    if (!scene_ && !root_) {
        error = "object references are not allowed here";
        return false;
    }
    GameObject* go = nullptr;
    // A root takes precedence over a scene, so the path is then looked up from the root alone.
    if (root_) {
        Transform* t = path.empty() ? root_ : root_->Find(path);
        go = t ? &t->gameObject() : nullptr;
    } else {
        go = scene_->FindByPath(path);
    }
    if (!go) {
        error = "no object '" + path + "'";
        return false;
    }
    Object* found = target.fromObject(*go);
    if (!found) {
        error = "object '" + path + "' has no " + target.typeName;
        if (madeFrom_)
            if (auto it = madeFrom_->find(go); it != madeFrom_->end())
                error += " (it is made from " + *it->second + ")";
        return false;
    }
    // The id belongs to what the target picked from the object, which need not be the object
    // itself.
    id = found->Id();
    return true;
}

// Only the object's path is written, even for a component; on reading, the field's target type
// picks the component again.
nlohmann::json PathLinks::WriteRef(Object& object) {
    GameObject* go = OwnerObject(object);
    if (!go) return nullptr;
    if (root_ && go->transform().IsChildOf(*root_)) return {{"ref", RelativePath(*go, *root_)}};
    return {{"ref", go->Path()}};
}

}  // namespace Engine
