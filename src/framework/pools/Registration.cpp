/*
 * Enters the pooling components into the engine's type registry. It has to run before data that
 * names them is loaded, since lookup by name depends on it.
 */
#include "framework/pools/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/pools/ParticleSystemPoolObject.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PoolsScene.h"

namespace Game {

void RegisterPoolTypes() {
    Engine::TypeRegistry::RegisterComponent<Core::PoolManager>();
    Engine::TypeRegistry::RegisterComponent<Core::PoolsScene>();
    Engine::TypeRegistry::RegisterComponent<Core::PoolObject>();
    Engine::TypeRegistry::RegisterComponent<Core::ParticleSystemPoolObject>();
}

}  // namespace Game
