/*
 * Looks up the level's settings and the current upgrade values for player components, logging any
 * failure under the name and object path of the component that asked.
 */
#include "game/player/PlayerSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/model/SavedUpgradeValue.h"
#include "game/state/GameChannels.h"

namespace Game {

const GlobalSettings* PlayerSettings(const Engine::Component& reader) {
    const GlobalSettings* settings = GameManagerChannels::Settings();
    if (!settings)
        Engine::Log::Error("{} on '{}': no game settings (no live GameManager with a GlobalSettings asset)",
                           reader.TypeName(), reader.gameObject().Path());
    return settings;
}

std::optional<float> CurrentUpgradeValue(MirkUpgradeTypes type, const Engine::Component& reader) {
    const GlobalSettings* settings = PlayerSettings(reader);
    // PlayerSettings has already logged this case, so returning quietly keeps it to one error.
    if (!settings) return std::nullopt;
    if (!settings->MirkUpgradeSettings) {
        Engine::Log::Error("{} on '{}': GlobalSettings '{}' has no MirkUpgradeSettings for the {} upgrade",
                           reader.TypeName(), reader.gameObject().Path(), settings->assetPath(),
                           Engine::EnumName(type));
        return std::nullopt;
    }
    // Nothing is cached here: each call asks again, so callers must call once more after a
    // purchase to see the new value.
    return SavedUpgradeValue(*settings, type);
}

}  // namespace Game
