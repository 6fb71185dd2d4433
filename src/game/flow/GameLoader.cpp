#include "game/flow/GameLoader.h"

#include "engine/platform/Window.h"
#include "game/flow/LevelManager.h"
#include "game/save/SaveSystem.h"

void GameLoader::Start() {
    // The app start runs menus at 120; levels run at 60.
    Engine::Window::SetTargetFrameRate(60);
    LevelManager::LoadLevel(Game::Core::SaveSystem::Instance()->Data().LevelNumber);
}
