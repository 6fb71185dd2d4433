/*
 * Builds new object trees in a scene, either by copying a live one or from a template file.
 * Copying takes two passes through one Cloner: the first creates the objects and components and
 * records which original id became which copy id, the second moves the field values over as JSON.
 * CloneLinks is shared by the writer and the reader of that second pass and swaps ids on the way.
 * The passes cannot be merged, since a field may refer to an object that is created later. Failure
 * travels up as null or false with a message in the Cloner, and the outer functions log it.
 */
#include "engine/data/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/BuildGuard.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ObjectBuilder.h"

namespace Engine {
namespace {
using nlohmann::json;

// Index in the high half, generation in the low: {2, 1} gives 0x0000000200000001. The widening
// comes before the shift because a 32-bit value cannot be shifted by 32.
uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

json IdJson(const Object& o) { return {{"id", {o.Id().index, o.Id().generation}}}; }

// Takes just the shape IdJson makes, such as {"id": [7, 2]}, and leaves `id` alone on anything
// else.
bool IdFromJson(const json& value, ObjectId& id) {
    if (!value.is_object() || !value.contains("id")) return false;
    const json& pair = value["id"];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned() || !pair[1].is_number_unsigned())
        return false;
    id = {pair[0].get<uint32_t>(), pair[1].get<uint32_t>()};
    return true;
}

// Fields travel from an original to its copy by object id; ids of the copied tree map to the copies.
class CloneLinks final : public FieldLinks {
public:
    void Map(const Object& original, const Object& copy) { copies_[Key(original.Id())] = copy.Id(); }

    bool ReadRef(const json& value, const RefTarget&, ObjectId& id, std::string& error) override {
        if (!IdFromJson(value, id)) {
            error = "not a copied reference";
            return false;
        }
        // An id with no entry belongs to something outside the copied tree and is kept, so the
        // copy refers to the same object as the original.
        if (auto it = copies_.find(Key(id)); it != copies_.end()) id = it->second;
        return true;
    }
    json WriteRef(Object& object) override { return IdJson(object); }
    // Assets are not looked up in copies_, so original and copy share them. When the lookup gives
    // no Asset the field becomes null and the read still succeeds.
    bool ReadAsset(const json& value, const AssetType&, Asset*& asset, std::string& error) override {
        ObjectId id;
        if (!IdFromJson(value, id)) {
            error = "not a copied asset";
            return false;
        }
        asset = dynamic_cast<Asset*>(Object::Find(id));
        return true;
    }
    json WriteAsset(Asset& asset) override { return IdJson(asset); }

private:
    std::unordered_map<uint64_t, ObjectId> copies_;
};

// Meant for one Clone call: links_ and pairs_ are filled as it goes and never cleared.
class Cloner {
public:
    explicit Cloner(Scene& scene) : scene_(scene) {}

    GameObject* Clone(const GameObject& original, Transform* parent) {
        GameObject* root = nullptr;
        const bool ok = BuildOrAbandon(batch_, error_, "", [&] {
            root = CopyTree(original, nullptr);
            return root && CopyFields();
        });
        if (!ok) return nullptr;
        // Attached only once the copy is complete. With a parent inside the original, attaching
        // earlier would let CopyTree's walk over the children run into the copy itself.
        if (parent) root->transform().SetParent(parent, false);
        return root;
    }
    const std::string& error() const { return error_; }

private:
    // Copies one object, then its children depth first. Null from any level ends the whole walk,
    // with error_ already set where it failed.
    GameObject* CopyTree(const GameObject& original, Transform* parent) {
        GameObject* copy = scene_.CreateObject(original.name());
        if (parent) copy->transform().SetParent(parent, false);
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        const Transform& from = original.transform();
        copy->transform().SetLocalPosition(from.localPosition());
        copy->transform().SetLocalRotation(from.localRotation());
        copy->transform().SetLocalScale(from.localScale());
        copy->SetActive(original.activeSelf());
        // A reference can name the object or its transform, which have separate ids, so both are
        // mapped.
        links_.Map(original, *copy);
        links_.Map(from, copy->transform());
        for (const auto& c : original.components()) {
            if (c->IsDestroying()) continue;
            std::unique_ptr<Component> made = TypeRegistry::CreateComponent(c->TypeName());
            if (!made) {
                error_ = "object '" + original.Path() + "': component type '" + c->TypeName() + "' is not registered";
                return nullptr;
            }
            Component* added = copy->Attach(std::move(made));
            added->SetEnabled(c->enabled());
            links_.Map(*c, *added);
            // Field values wait for CopyFields; until then the new component holds what its
            // creation gave it.
            pairs_.push_back({c.get(), added});
        }
        for (Transform* child : from.children())
            if (!child->gameObject().IsDestroying() && !CopyTree(child->gameObject(), &copy->transform()))
                return nullptr;
        return copy;
    }

    // After the whole tree exists, so references into it find their copies.
    bool CopyFields() {
        // Both ends use the same links_: a field naming original {5, 1} is written as {"id": [5,
        // 1]} and read back as the id of its copy.
        JsonWriter writer(links_);
        JsonReader reader(links_);
        for (auto [from, to] : pairs_)
            if (!reader.Read(writer.Write(*from), *to)) {
                error_ =
                    "object '" + from->gameObject().Path() + "', component " + from->TypeName() + ", " + reader.error();
                return false;
            }
        return true;
    }

    CreationBatch batch_;  // first member: it wakes the copies after everything else is gone
    Scene& scene_;
    CloneLinks links_;
    std::vector<std::pair<Component*, Component*>> pairs_;
    std::string error_;
};

// The original's own scene plays no part: without a parent the copy goes to the active scene, even
// if the original lives in another.
Scene& TargetScene(Transform* parent) { return parent ? parent->gameObject().scene() : SceneManager::GetActiveScene(); }
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Cloner cloner(TargetScene(parent));
    GameObject* copy = cloner.Clone(original, parent);
    if (!copy) Log::Error("Instantiate('{}'): {}", original.Path(), cloner.error());
    // The cloner, and with it the batch that wakes the copies, is destroyed on the way out, after
    // any error has been logged.
    return copy;
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    ObjectBuilder builder(TargetScene(parent));
    GameObject* root = builder.BuildTemplate(templatePath, parent);
    if (!root) Log::Error("Instantiate('{}'): {}", templatePath, builder.error());
    return root;
}

}  // namespace Engine
