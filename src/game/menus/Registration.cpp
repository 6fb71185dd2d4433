/*
 * Makes the menu components known to the type registry and hooks up the shared click sound. It has
 * to run before data naming these types is loaded.
 */
#include "game/menus/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/GameCanvas.h"
#include "game/menus/InGamePopUpsController.h"
#include "game/menus/MainMenuCanvas.h"
#include "game/menus/RatePrompt.h"
#include "game/menus/SettingsPanel.h"
#include "game/menus/Sound.h"
#include "game/menus/VibroBtn.h"

namespace Game {

void RegisterMenuTypes() {
    Engine::TypeRegistry::RegisterComponent<MainMenuCanvas>();
    Engine::TypeRegistry::RegisterComponent<RatePrompt>();
    Engine::TypeRegistry::RegisterComponent<UI::VibroBtn>();
    Engine::TypeRegistry::RegisterComponent<UI::GameCanvas>();
    Engine::TypeRegistry::RegisterComponent<UI::MainState>();
    Engine::TypeRegistry::RegisterComponent<UI::PauseState>();
    Engine::TypeRegistry::RegisterComponent<UI::SettingsPanel>();
    Engine::TypeRegistry::RegisterComponent<Skyshard::Sound>();
    Engine::TypeRegistry::RegisterComponent<InGamePopUpsController>();
    // The click listener belongs to no single button, so it is installed here; its own guard makes
    // a repeated call add nothing, and a click is not heard twice.
    UI::VibroBtn::PlayClickSoundsOnce();
}

}  // namespace Game
