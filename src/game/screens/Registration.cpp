/*
 * Registers the six screen components with the engine's type registry in a single call.
 * WonLevelCard is among them, and a new screen component needs its own line here to be registered
 * along with the others.
 */
#include "game/screens/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LevelTransitionUI.h"
#include "game/screens/MainCanvas.h"
#include "game/screens/StartScreen.h"
#include "game/screens/WonLevelCard.h"

namespace Game {

void RegisterScreenTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<StartScreen>();
    TypeRegistry::RegisterComponent<GameScreen>();
    TypeRegistry::RegisterComponent<GameOverScreen>();
    TypeRegistry::RegisterComponent<LevelTransitionUI>();
    TypeRegistry::RegisterComponent<MainCanvas>();
    TypeRegistry::RegisterComponent<WonLevelCard>();
}

}  // namespace Game
