/*
 * Adds the concrete load screen components to the engine's type registry in one call; LoadScreen
 * itself is left out because it is abstract and cannot be created.
 */
#include "framework/loadscreens/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/loadscreens/CutoutLoadScreen.h"
#include "framework/loadscreens/FadeInOutLoadScreen.h"
#include "framework/loadscreens/ImageFillOutIn.h"
#include "framework/loadscreens/LoadScreenManager.h"

namespace Game {

// A new kind of screen needs its own line here.
void RegisterLoadScreenTypes() {
    Engine::TypeRegistry::RegisterComponent<Core::LoadScreenManager>();
    Engine::TypeRegistry::RegisterComponent<Core::FadeInOutLoadScreen>();
    Engine::TypeRegistry::RegisterComponent<Core::ImageFillOutIn>();
    Engine::TypeRegistry::RegisterComponent<Core::CutoutLoadScreen>();
}

}  // namespace Game
