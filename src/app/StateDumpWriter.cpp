#include "app/StateDumpWriter.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/StateDump.h"

namespace App {

nlohmann::json StateDumpJson() {
    nlohmann::json out;
    out["frame"] = Engine::Time::frameCount();
    out["time"] = Engine::Time::time();
    out["realtime"] = Engine::Time::unscaledTime();
    out["timeScale"] = Engine::Time::timeScale();
    out["activeScene"] = Engine::SceneManager::GetActiveScene().name();
    out["save"] = nullptr;
    out["objects"] = Engine::StateDump::Objects();
    return out;
}

}  // namespace App
