/*
 * Steps through three load screens on one routine, calling the manager to show and hide each.
 */
#include "app/LoadScreenDemo.h"

#include "framework/loadscreens/LoadScreenManager.h"

namespace App {

using Game::Core::LoadScreenManager;
using Game::Core::LoadScreens;

void LoadScreenDemo::Start() { StartRoutine(PlayAll()); }

Engine::Routine LoadScreenDemo::PlayAll() {
    for (LoadScreens kind : {LoadScreens::FadeInOut, LoadScreens::ImageFillInOut, LoadScreens::CutoutCube}) {
        LoadScreenManager::ShowLoadScreen(kind);
        // A fixed second, not a signal from the screen, decides when the hide is called.
        co_await Engine::WaitForSecondsRealtime{1};
        LoadScreenManager::HideLoadScreen();
        co_await Engine::WaitForSecondsRealtime{1};
    }
}

}  // namespace App
