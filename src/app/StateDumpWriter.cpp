#include "app/StateDumpWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElementFacts.h"
#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveSystem.h"

namespace App {
namespace {
// Clock values are floats; print them as the float they are, not its double expansion.
double Printable(float v) { return std::stod(fmt::format("{}", v)); }

// Every live UI element's place in window pixels from the bottom-left, and whether it takes a
// press, and where the main camera shows every other object ("screenPoint", when in front of it), so
// a layout can be checked from outside. The dump lists objects in this same order.
void AddScreenFacts(nlohmann::json& objects) {
    const Engine::Camera* camera = Engine::Camera::main();
    size_t i = 0;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
        for (const auto& go : scene->objects()) {
            if (go->IsDestroying()) continue;
            Engine::UIElementFacts facts;
            nlohmann::json& entry = objects.at(i++);
            if (!go->GetComponent<Engine::RectTransform>()) {
                const Engine::Vector3 at =
                    camera ? camera->WorldToScreenPoint(go->transform().position()) : Engine::Vector3{0, 0, -1};
                if (at.z > 0) entry["screenPoint"] = {Printable(at.x), Printable(at.y)};
                continue;
            }
            if (!Engine::DescribeUIElement(*go, facts)) continue;
            const Engine::Rect& r = facts.screenRect;
            entry["screenRect"] = {Printable(r.x), Printable(r.y), Printable(r.width), Printable(r.height)};
            entry["interactive"] = facts.interactive;
            entry["alpha"] = Printable(facts.alpha);
            entry["canvas"] = facts.canvas->Path();
            entry["covered"] = facts.covered;
            if (facts.hasText) {
                const Engine::Rect& t = facts.textRect;
                entry["textRect"] = {Printable(t.x), Printable(t.y), Printable(t.width), Printable(t.height)};
            }
        }
}
}  // namespace

nlohmann::json StateDumpJson(unsigned seed) {
    nlohmann::json out;
    out["frame"] = Engine::Time::frameCount();
    out["time"] = Printable(Engine::Time::time());
    out["realtime"] = Printable(Engine::Time::unscaledTime());
    out["timeScale"] = Printable(Engine::Time::timeScale());
    out["seed"] = seed;
    out["activeScene"] = Engine::SceneManager::GetActiveScene().name();
    // Only a record the run already has: a dump must not create a save file by itself.
    if (Game::Core::SaveSystem::HasInstance())
        out["save"] =
            nlohmann::json::parse(Game::Core::SaveDataToJson(Game::Core::SaveSystem::Instance()->Data()).dump());
    else
        out["save"] = nullptr;
    out["objects"] = Engine::StateDump::Objects();
    AddScreenFacts(out["objects"]);
    return out;
}

}  // namespace App
