#include "app/Registration.h"

#include "app/DemoBeacon.h"
#include "app/RenderDemo.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "framework/pools/Registration.h"
#include "framework/safearea/Registration.h"
#include "game/audio/Registration.h"
#include "game/flow/Registration.h"
#include "game/enemies/Registration.h"
#include "game/input/Registration.h"
#include "game/player/Registration.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"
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
    Game::RegisterPoolTypes();
    Game::RegisterSafeAreaTypes();
    Game::RegisterGameAudioTypes();
    Game::RegisterFlowTypes();
    Game::RegisterInputTypes();
    Game::RegisterPlayerTypes();
    Game::RegisterEnemyTypes();
    Game::RegisterViewTypes();
    Game::RegisterWeaponTypes();
    Engine::TypeRegistry::RegisterComponent<DemoBeacon>();
    Engine::TypeRegistry::RegisterComponent<RenderDemo>();
}

void StartGame(const AppOptions& options) {
    // The start-up version check: a record written by another app version is backed up first.
    Game::Core::VersionValidator check(Game::Core::SaveSystem::Instance()->Data());
    // Level numbers are counted from 0 in the record; the command line counts from 1.
    if (options.level) Game::Core::SaveSystem::Instance()->Data().LevelNumber = *options.level - 1;
}

}  // namespace App
