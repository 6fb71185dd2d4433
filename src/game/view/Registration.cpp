/*
 * Enters the guard's view, its ragdoll and the pooled blast in the type registry; PlayerView is
 * not among them.
 */
#include "game/view/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/view/BlastFx.h"
#include "game/view/EnemyView.h"
#include "game/view/Ragdoll.h"

namespace Game {

void RegisterViewTypes() {
    Engine::TypeRegistry::RegisterComponent<BlastFx>();
    Engine::TypeRegistry::RegisterComponent<EnemyView>();
    Engine::TypeRegistry::RegisterComponent<Ragdoll>();
}

}  // namespace Game
