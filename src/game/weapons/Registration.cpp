/*
 * Makes the rifle and its projectile known to the engine's type registry; the base weapon is not
 * registered.
 */
#include "game/weapons/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Rifle.h"

namespace Game {

void RegisterWeaponTypes() {
    Engine::TypeRegistry::RegisterComponent<Rifle>();
    Engine::TypeRegistry::RegisterComponent<Projectile>();
}

}  // namespace Game
