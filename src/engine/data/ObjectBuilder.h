#pragma once
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/FieldLinks.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

// Builds object trees from scene and template data. Every object and component is made first and
// every field loaded after, so a reference may name any object of the tree, even a later one.
// The objects wake (Awake, OnEnable) together when the builder goes away; after a failure they are
// dropped unwoken.
class ObjectBuilder {
public:
    // Building recurses per level of children (templates included), so the depth is held to this.
    static constexpr int kMaxObjectDepth = 256;

    explicit ObjectBuilder(Scene& scene) : scene_(scene) {}

    // A scene file's {"objects": [...]}; references in it are scene paths.
    bool BuildScene(const nlohmann::json& doc, std::string file);
    // One instance of the template at `path`, put under `parent` once complete; references in the
    // template are relative to its root. Null on failure.
    GameObject* BuildTemplate(std::string_view path, Transform* parent);
    // "assets/scenes/Level1.json: object 'Enemies/Guard1', component VisionSector, field 'angle': ...".
    const std::string& error() const { return error_; }

private:
    // Where data came from: the file messages name and how its references resolve.
    struct Origin {
        const std::string* file;
        PathLinks* links;
    };
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        Origin origin;
    };

    // The object `data` under `parent`, the index-th of its children (or of the scene's objects).
    GameObject* Create(const nlohmann::json& data, const Origin& o, GameObject* parent, size_t index);
    // `named`: an instance names the object, so its template's name does not apply.
    bool Fill(GameObject& go, const nlohmann::json& data, const Origin& o, bool named = false);
    bool ApplyTemplate(GameObject& go, const nlohmann::json& path, const Origin& o, bool named);
    bool Properties(GameObject& go, const nlohmann::json& data, const Origin& o, bool named);
    bool Components(GameObject& go, const nlohmann::json& data, const Origin& o);
    bool Children(GameObject& go, const nlohmann::json& data, const Origin& o);
    bool Overrides(GameObject& go, const nlohmann::json& data, const Origin& o);
    bool LoadFields();
    bool Fail(const Origin& o, const GameObject& go, const std::string& what);
    bool Fail(const std::string& message);
    template <class T>
    bool Property(GameObject& go, const nlohmann::json& data, const char* key, const Origin& o, T& out, bool& present);

    CreationBatch batch_;  // first member: it wakes the objects after everything else is gone
    Scene& scene_;
    std::string sceneFile_;
    std::deque<PathLinks> scopes_;
    PathLinks::MadeFrom madeFrom_;
    std::vector<PendingFields> pending_;
    std::vector<std::string> templateStack_;
    int depth_ = 0;  // objects being filled, one inside the next
    std::string error_;
};

}  // namespace Engine
