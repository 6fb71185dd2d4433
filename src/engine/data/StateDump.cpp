/*
 * Turns live game objects into JSON snapshots. Objects walks the loaded scenes and calls Describe
 * for each object, which adds play state and, on request, the list from Components. Each writer
 * resolves references through a PathLinks made for the object's own scene, and components being
 * destroyed are left out.
 */
#include "engine/data/StateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldLinks.h"
#include "engine/data/JsonValue.h"
#include "engine/data/JsonWriter.h"

namespace Engine {
namespace {
// Lets JsonWriter::WriteRecord visit a component's play state by sending Reflect to
// ReflectPlayState. It borrows the component, so it must not outlive it.
struct PlayState final : RecordAccess {
    explicit PlayState(Component& c) : component(c) {}
    void Reflect(FieldVisitor& v) override { component.ReflectPlayState(v); }
    Component& component;
};
}  // namespace

nlohmann::json StateDump::Objects(bool withComponents) {
    nlohmann::json out = nlohmann::json::array();
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& go : scene->objects())
            if (!go->IsDestroying()) out.push_back(Describe(*go, withComponents));
    return out;
}

nlohmann::json StateDump::Describe(GameObject& go, bool withComponents) {
    nlohmann::json out{{"scene", go.scene().name()},
                       {"path", go.Path()},
                       {"tag", go.tag()},
                       {"layer", go.layer()},
                       {"active", go.activeInHierarchy()},
                       {"position", JsonValue::Write(go.transform().position())}};
    PathLinks links(&go.scene(), nullptr);
    JsonWriter writer(links);
    for (const auto& c : go.components()) {
        if (c->IsDestroying()) continue;
        PlayState state(*c);
        nlohmann::json fields = writer.WriteRecord(state);
        // Indexing creates "play" on first use, so an object without play state has no such key.
        // Entries are keyed by type name; a repeated type keeps the last one written.
        if (!fields.empty()) out["play"][c->TypeName()] = std::move(fields);
    }
    if (withComponents) out["components"] = Components(go);
    return out;
}

nlohmann::json StateDump::Components(GameObject& go) {
    PathLinks links(&go.scene(), nullptr);
    JsonWriter writer(links);
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : go.components())
        if (!c->IsDestroying())
            out.push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", writer.Write(*c)}});
    return out;
}

}  // namespace Engine
