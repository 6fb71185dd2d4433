/*
 * Turns parsed scene and template JSON into live objects in two passes. Create() makes an object
 * and Fill() gives it its template, properties, components, children and overrides in that order,
 * recursing for children and nested templates; component fields are only queued in pending_.
 * LoadFields() then reads the queue in order, once the whole tree exists. Each queued entry
 * carries an Origin, so that messages name the right file and references resolve in the right
 * scope. A failure stores a message in error_ and returns false or null up to BuildScene() or
 * BuildTemplate().
 */
#include "engine/data/ObjectBuilder.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/BuildGuard.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/data/Layers.h"
#include "engine/data/Templates.h"

namespace Engine {
namespace {
using nlohmann::json;

// Fill() refuses a key that is not listed here, for scene objects and template objects alike, so a
// new property needs its name added as well as the code that reads it.
constexpr std::array<std::string_view, 11> kObjectKeys{"name",     "tag",      "layer",    "active",
                                                       "position", "rotation", "scale",    "components",
                                                       "children", "template", "overrides"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "fields"};

template <size_t N>
const std::string* UnknownKey(const json& object, const std::array<std::string_view, N>& known) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
    return nullptr;
}

// The object's name while it is built, so messages name it; a bad "name" is reported by Properties.
std::string InitialName(const json& data, std::string fallback) {
    const auto name = data.find("name");
    return name != data.end() && name->is_string() ? name->get<std::string>() : std::move(fallback);
}

// Gives the first match only, so where an object has two components of one type, overrides reach
// the first in its list.
Component* FindComponent(const GameObject& go, std::string_view type) {
    for (auto& c : go.components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}
}  // namespace

bool ObjectBuilder::BuildScene(const json& doc, std::string file) {
    // Kept in a member because Origin holds a pointer to it, and LoadFields() still uses that
    // pointer for its messages.
    sceneFile_ = std::move(file);
    return BuildOrAbandon(batch_, error_, sceneFile_ + ": ", [&] {
        // scopes_ is a deque, so adding a scope for each template leaves the addresses held by
        // earlier Origins valid.
        PathLinks& links = scopes_.emplace_back(&scene_, nullptr, &madeFrom_);
        const Origin o{&sceneFile_, &links};
        if (!doc.is_object() || doc.size() != 1 || !doc.contains("objects") || !doc["objects"].is_array())
            return Fail(sceneFile_ + ": expected {\"objects\": [...]}");
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (!Create(objects[i], o, nullptr, i)) return false;
        return LoadFields();
    });
}

GameObject* ObjectBuilder::BuildTemplate(std::string_view path, Transform* parent) {
    const Template* t = Templates::Get(path, error_);
    if (!t) return nullptr;
    GameObject* root = nullptr;
    const bool ok = BuildOrAbandon(batch_, error_, t->file + ": ", [&] {
        // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name;
        // "enemies/Guard" gives "Guard".
        root = scene_.CreateObject(InitialName(t->object, std::string(path.substr(path.rfind('/') + 1))));
        PathLinks& links = scopes_.emplace_back(&scene_, &root->transform(), &madeFrom_);
        templateStack_.emplace_back(path);
        return Fill(*root, t->object, {&t->file, &links}) && LoadFields();
    });
    if (!ok) return nullptr;
    // Parented last, so a failed build never touches the caller's tree.
    if (parent) root->transform().SetParent(parent, false);
    return root;
}

bool ObjectBuilder::Fail(const std::string& message) {
    error_ = message;
    return false;
}

bool ObjectBuilder::Fail(const Origin& o, const GameObject& go, const std::string& what) {
    return Fail(*o.file + ": object '" + go.Path() + "', " + what);
}

GameObject* ObjectBuilder::Create(const json& data, const Origin& o, GameObject* parent, size_t index) {
    if (!data.is_object()) {
        // The parent's path only on failure: it grows with the depth.
        const std::string where = parent ? "object '" + parent->Path() + "', child #" + std::to_string(index)
                                         : "objects[" + std::to_string(index) + "]";
        Fail(*o.file + ": " + where + ": expected an object, got " + JsonValue::Describe(data));
        return nullptr;
    }
    // Only Create() counts depth: a template applied to an object fills that same object and adds
    // no level, but the template's children do. The parent is never null here, as the scene's own
    // objects are created at depth 0.
    if (depth_ == kMaxObjectDepth) {
        Fail(*o.file + ": object '" + parent->transform().root()->gameObject().name() +
             "': children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    GameObject* go = scene_.CreateObject(InitialName(data, "GameObject"));
    // Done before Fill(), so messages about the new object can give its path below the parent.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    ++depth_;
    const bool ok = Fill(*go, data, o);
    --depth_;
    return ok ? go : nullptr;
}

bool ObjectBuilder::Fill(GameObject& go, const json& data, const Origin& o, bool named) {
    if (const std::string* key = UnknownKey(data, kObjectKeys)) return Fail(o, go, "unknown key '" + *key + "'");
    if (data.contains("overrides") && !data.contains("template")) return Fail(o, go, "'overrides' needs a 'template'");
    // The template is applied before the object's own data, so that the latter wins. For an
    // instance named "Guard1" of a template named "Guard", `named` becomes true and the template's
    // name is skipped; without a name of its own the instance ends up as "Guard".
    if (auto it = data.find("template"); it != data.end() && !ApplyTemplate(go, *it, o, named || data.contains("name")))
        return false;
    // Overrides come last because they look up objects and components that the template and the
    // steps before have made; queued behind the template's fields, they are also loaded after
    // them. A template value of 3 and an override of 5 leave 5.
    return Properties(go, data, o, named) && Components(go, data, o) && Children(go, data, o) && Overrides(go, data, o);
}

bool ObjectBuilder::ApplyTemplate(GameObject& go, const json& path, const Origin& o, bool named) {
    if (!path.is_string())
        return Fail(o, go, "field 'template': expected a template path, got " + JsonValue::Describe(path));
    const std::string& name = path.get_ref<const std::string&>();
    // Stops endless recursion: the stack holds the templates being applied around this point, so
    // using one template twice side by side is allowed, but not inside itself.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end())
        return Fail(o, go, "template '" + name + "' contains itself");
    std::string error;
    const Template* t = Templates::Get(name, error);
    if (!t) return Fail(o, go, "template '" + name + "': " + error);
    PathLinks& links = scopes_.emplace_back(&scene_, &go.transform(), &madeFrom_);
    // madeFrom_ and the queued fields point into the template, so it must stay in place after this
    // call.
    madeFrom_[&go] = &t->file;
    templateStack_.push_back(name);
    const bool ok = Fill(go, t->object, {&t->file, &links}, named);
    templateStack_.pop_back();
    return ok;
}

// An absent key is a success that leaves `out` untouched and clears `present`, so callers can tell
// it from a default value.
template <class T>
bool ObjectBuilder::Property(GameObject& go, const json& data, const char* key, const Origin& o, T& out,
                             bool& present) {
    const auto it = data.find(key);
    present = it != data.end();
    std::string error;
    if (present && !JsonValue::Read(*it, out, error)) return Fail(o, go, std::string("field '") + key + "': " + error);
    return true;
}

bool ObjectBuilder::Properties(GameObject& go, const json& data, const Origin& o, bool named) {
    std::string name, tag;
    bool active = true;
    Vector3 position, scale;
    Quaternion rotation;
    bool has[6];
    // These six are read before one of them is applied; a key that is absent leaves what the
    // template set.
    if (!Property(go, data, "name", o, name, has[0]) || !Property(go, data, "tag", o, tag, has[1]) ||
        !Property(go, data, "active", o, active, has[2]) || !Property(go, data, "position", o, position, has[3]) ||
        !Property(go, data, "rotation", o, rotation, has[4]) || !Property(go, data, "scale", o, scale, has[5]))
        return false;
    if (has[0] && !named) go.SetName(name);
    if (has[1]) go.SetTag(tag);
    if (has[3]) go.transform().SetLocalPosition(position);
    if (has[4]) go.transform().SetLocalRotation(rotation);
    if (has[5]) go.transform().SetLocalScale(scale);
    if (auto it = data.find("layer"); it != data.end()) {
        int layer = -1;
        std::string error;
        // A number works for unnamed layers too; a name has to be in the table.
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get_ref<const std::string&>());
            if (layer < 0) return Fail(o, go, "field 'layer': " + Layers::NoLayerNamed(JsonValue::Describe(*it)));
        } else if (!JsonValue::Read(*it, layer, error) || layer < 0 || layer >= Layers::kCount) {
            return Fail(o, go,
                        "field 'layer': expected a layer name or a number 0-31, got " + JsonValue::Describe(*it));
        }
        go.SetLayer(layer);
    }
    if (has[2]) go.SetActive(active);
    return true;
}

bool ObjectBuilder::Components(GameObject& go, const json& data, const Origin& o) {
    const auto list = data.find("components");
    if (list == data.end()) return true;
    if (!list->is_array()) return Fail(o, go, "field 'components': expected a list, got " + JsonValue::Describe(*list));
    // Each entry makes a new component, even for a type the template already brought; changing the
    // template's own one takes an override.
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = "component #" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Fail(o, go,
                        where + ": expected {\"type\": \"...\", \"fields\": {...}}, got " + JsonValue::Describe(entry));
        const std::string& type = entry["type"].get_ref<const std::string&>();
        if (const std::string* key = UnknownKey(entry, kComponentKeys))
            return Fail(o, go, "component " + type + ": unknown key '" + *key + "'");
        std::unique_ptr<Component> made = TypeRegistry::CreateComponent(type);
        if (!made) return Fail(o, go, "unknown component type '" + type + "'");
        bool enabled = true;
        std::string error;
        if (auto it = entry.find("enabled"); it != entry.end() && !JsonValue::Read(*it, enabled, error))
            return Fail(o, go, fmt::format("component {}, field 'enabled': {}", type, error));
        Component* c = go.Attach(std::move(made));
        c->SetEnabled(enabled);
        // The queue points into the JSON rather than copying it, so the document or template has
        // to outlive LoadFields().
        if (auto it = entry.find("fields"); it != entry.end()) pending_.push_back({c, &*it, o});
    }
    return true;
}

bool ObjectBuilder::Children(GameObject& go, const json& data, const Origin& o) {
    const auto list = data.find("children");
    if (list == data.end()) return true;
    if (!list->is_array()) return Fail(o, go, "field 'children': expected a list, got " + JsonValue::Describe(*list));
    for (size_t i = 0; i < list->size(); ++i)
        if (!Create((*list)[i], o, &go, i)) return false;
    return true;
}

// {"Body/Gun": {"Weapon": {"damage": 5}}}: paths are relative to the instance ("" is the instance itself).
bool ObjectBuilder::Overrides(GameObject& go, const json& data, const Origin& o) {
    const auto overrides = data.find("overrides");
    if (overrides == data.end()) return true;
    if (!overrides->is_object()) return Fail(o, go, "field 'overrides': expected {\"path\": {\"Component\": {...}}}");
    for (auto& [path, components] : overrides->items()) {
        Transform* t = path.empty() ? &go.transform() : go.transform().Find(path);
        if (!t) return Fail(o, go, "override '" + path + "' names no object of the template");
        if (!components.is_object())
            return Fail(
                o, go,
                "override '" + path + "': expected {\"Component\": {fields}}, got " + JsonValue::Describe(components));
        for (auto& [type, fields] : components.items()) {
            Component* c = FindComponent(t->gameObject(), type);
            if (!c) return Fail(o, t->gameObject(), "override: the object has no component " + type);
            // The origin is that of the file holding the override, not of the template, so
            // references in these fields resolve in that file's scope.
            pending_.push_back({c, &fields, o});
        }
    }
    return true;
}

bool ObjectBuilder::LoadFields() {
    for (const PendingFields& p : pending_) {
        // A reader is bound to one scope, and neighbouring entries may come from different files.
        JsonReader reader(*p.origin.links);
        if (!reader.Read(*p.fields, *p.component))
            return Fail(p.origin, p.component->gameObject(),
                        "component " + std::string(p.component->TypeName()) + ", " + reader.error());
    }
    return true;
}

}  // namespace Engine
