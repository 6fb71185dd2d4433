#pragma once
#include <optional>

#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeTypes.h"

namespace Engine {
class Component;
}

namespace Game {

// The current level's tuning asset; null, with an error naming `reader`, when no game manager with
// settings is live.
const GlobalSettings* PlayerSettings(const Engine::Component& reader);

// The upgrade's value at the level the save record holds, read now so a purchase counts at once;
// empty, with an error naming `reader`, when the settings or their upgrade tables are missing.
std::optional<float> CurrentUpgradeValue(MirkUpgradeTypes type, const Engine::Component& reader);

}  // namespace Game
