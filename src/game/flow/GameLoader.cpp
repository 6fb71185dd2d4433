#include "game/flow/GameLoader.h"

#include <utility>

#include "engine/platform/Window.h"
#include "game/flow/LevelManager.h"
#include "game/save/SaveSystem.h"

void GameLoader::SetStartLevel(std::optional<int> level) {
    startLevel = level;
    // A level scene started directly plays this level too.
    if (level) LevelManager::SetCurrentLevel(*level);
}

void GameLoader::Start() {
    // The app start runs menus at 120; levels run at 60.
    Engine::Window::SetTargetFrameRate(60);
    const int saved = Game::Core::SaveSystem::Instance()->Data().LevelNumber;
    LevelManager::LoadLevel(std::exchange(startLevel, std::nullopt).value_or(saved));
}
