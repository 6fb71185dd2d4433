#include "app/Registration.h"

#include "app/DemoBeacon.h"
#include "app/RenderDemo.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/services/HouseAdService.h"
#include "engine/ui/UI.h"
#include "framework/camera/Registration.h"
#include "framework/devices/DeviceServices.h"
#include "framework/devices/NotificationManager.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "framework/helpers/Registration.h"
#include "framework/loadscreens/Registration.h"
#include "framework/pools/Registration.h"
#include "framework/safearea/Registration.h"
#include "framework/scenes/Registration.h"
#include "framework/time/Registration.h"
#include "framework/ui/Registration.h"
#include "framework/widgets/Registration.h"
#include "game/ads/HouseAdCard.h"
#include "game/ads/Registration.h"
#include "game/analytics/Registration.h"
#include "game/app/AppStart.h"
#include "game/app/Registration.h"
#include "game/audio/Registration.h"
#include "game/camera/Registration.h"
#include "game/devices/VibrationsManager.h"
#include "game/enemies/Registration.h"
#include "game/feel/Registration.h"
#include "game/flow/GameLoader.h"
#include "game/flow/Registration.h"
#include "game/hud/Registration.h"
#include "game/input/Registration.h"
#include "game/level/Registration.h"
#include "game/localization/Registration.h"
#include "game/menus/Registration.h"
#include "game/money/Registration.h"
#include "game/player/Registration.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"
#include "game/screens/Registration.h"
#include "game/view/Registration.h"
#include "game/wallet/Registration.h"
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
    Game::RegisterDeviceTypes();
    Game::RegisterPoolTypes();
    Game::RegisterSceneTypes();
    Game::RegisterSafeAreaTypes();
    Game::RegisterTimeTypes();
    Game::RegisterUIFrameworkTypes();
    Game::RegisterGameAudioTypes();
    Game::RegisterWidgetTypes();
    Game::RegisterCameraFollowerTypes();
    Game::RegisterFlowTypes();
    Game::RegisterInputTypes();
    Game::RegisterPlayerTypes();
    Game::RegisterEnemyTypes();
    Game::RegisterViewTypes();
    Game::RegisterFeelTypes();
    Game::RegisterWeaponTypes();
    Game::RegisterMoneyTypes();
    Game::RegisterCameraTypes();
    Game::RegisterAdTypes();
    Game::RegisterAnalyticsTypes();
    Game::RegisterLevelTypes();
    Game::RegisterScreenTypes();
    Game::RegisterHudTypes();
    Game::RegisterWalletTypes();
    Game::RegisterLocalizationTypes();
    Game::RegisterAppStartTypes();
    Game::RegisterMenuTypes();
    Engine::TypeRegistry::RegisterComponent<DemoBeacon>();
    Engine::TypeRegistry::RegisterComponent<RenderDemo>();
}

void StartGame(const AppOptions& options) {
    Engine::HouseAdSettings ads;
    Engine::ParseHouseAdFill(options.ads, ads.fill);  // the command line accepts only the known names
    Engine::Ads::Install(std::make_unique<Engine::HouseAdService>(ads));
    Game::InstallHouseAdCards();
    // Once started, only errors reach the terminal (a load error must still be seen); --verbose keeps all.
    Game::Core::AppStart::SetLogAfterStart(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Error);
    // Level numbers are counted from 0 in the game; the command line counts from 1.
    GameLoader::SetStartLevel(options.level ? std::optional<int>(*options.level - 1) : std::nullopt);
    // Headless runs keep the recording backends: no rumble, desktop notification or opened page.
    Game::Core::InstallDeviceServices(!options.headless);
    // Until the in-game prompts exist, the start pushes the return reminder on.
    Game::Core::NotificationManager::Instance().Init();
}

void FirstSceneLoaded() {
    // A scene started on its own (--scene) has no app start; it gets what that would have made first.
    if (!Game::Core::FindInLoadedScenes<Game::Core::AppStart>()) Game::Core::AppStart::PrepareServices();
}

}  // namespace App
