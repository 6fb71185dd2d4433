/*
 * Enters five component types in the engine's type registry. FlyToPlayer is not among them, being
 * a plain base class that comes in through PickUpCoin and KillRewardFx.
 */
#include "game/level/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/DoorOpener.h"
#include "game/level/ExplosionBarrel.h"
#include "game/level/KillRewardFx.h"
#include "game/level/LevelEndLoader.h"
#include "game/level/PickUpCoin.h"

namespace Game {

void RegisterLevelTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<ExplosionBarrel>();
    TypeRegistry::RegisterComponent<PickUpCoin>();
    TypeRegistry::RegisterComponent<KillRewardFx>();
    TypeRegistry::RegisterComponent<DoorOpener>();
    TypeRegistry::RegisterComponent<LevelEndLoader>();
}

}  // namespace Game
