#include "app/Registration.h"

#include "app/DemoBeacon.h"
#include "app/LoadScreenDemo.h"
#include "app/RenderDemo.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "framework/helpers/Registration.h"
#include "framework/loadscreens/Registration.h"
#include "framework/pools/Registration.h"
#include "framework/scenes/Registration.h"
#include "framework/safearea/Registration.h"
#include "framework/time/Registration.h"
#include "framework/ui/Registration.h"
#include "game/app/AppStart.h"
#include "game/app/Registration.h"
#include "game/camera/Registration.h"
#include "game/flow/GameLoader.h"
#include "game/flow/Registration.h"
#include "game/enemies/Registration.h"
#include "game/input/Registration.h"
#include "game/menus/Registration.h"
#include "game/money/Registration.h"
#include "game/player/Registration.h"
#include "game/view/Registration.h"
#include "game/weapons/Registration.h"

namespace App {

void RegisterAllTypes() {
    Engine::RegisterPlatformTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterNavigationTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterUITypes();
    Game::RegisterHelperTypes();
    Game::RegisterLoadScreenTypes();
    Game::RegisterPoolTypes();
    Game::RegisterSceneTypes();
    Game::RegisterSafeAreaTypes();
    Game::RegisterTimeTypes();
    Game::RegisterUIFrameworkTypes();
    Game::RegisterFlowTypes();
    Game::RegisterInputTypes();
    Game::RegisterPlayerTypes();
    Game::RegisterEnemyTypes();
    Game::RegisterViewTypes();
    Game::RegisterWeaponTypes();
    Game::RegisterMoneyTypes();
    Game::RegisterCameraTypes();
    Game::RegisterAppStartTypes();
    Game::RegisterMenuTypes();
    Engine::TypeRegistry::RegisterComponent<DemoBeacon>();
    Engine::TypeRegistry::RegisterComponent<LoadScreenDemo>();
    Engine::TypeRegistry::RegisterComponent<RenderDemo>();
}

void StartGame(const AppOptions& options) {
    // Once started, only errors reach the terminal (a load error must still be seen); --verbose keeps all.
    Game::Core::AppStart::SetLogAfterStart(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
    // Level numbers are counted from 0 in the game; the command line counts from 1.
    GameLoader::SetStartLevel(options.level ? std::optional<int>(*options.level - 1) : std::nullopt);
}

void FirstSceneLoaded() {
    // A scene started on its own (--scene) has no app start; its record is checked before anything starts.
    if (!Game::Core::FindInLoadedScenes<Game::Core::AppStart>()) Game::Core::AppStart::CheckSaveVersion();
}

}  // namespace App
