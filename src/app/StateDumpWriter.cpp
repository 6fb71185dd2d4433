#include "app/StateDumpWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/StateDump.h"
#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveSystem.h"

namespace App {
namespace {
// Clock values are floats; print them as the float they are, not its double expansion.
double Printable(float v) { return std::stod(fmt::format("{}", v)); }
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
        out["save"] = nlohmann::json::parse(Game::Core::SaveDataToJson(Game::Core::SaveSystem::Instance()->Data()).dump());
    else
        out["save"] = nullptr;
    out["objects"] = Engine::StateDump::Objects();
    return out;
}

}  // namespace App
