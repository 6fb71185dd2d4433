/*
 * Makes one scene pool per usable entry of the list and reports each bad entry by its index,
 * leaving the others unaffected.
 */
#include "framework/pools/PoolsScene.h"

namespace Game::Core {

void PoolsScene::Awake() {
    PoolManager* manager = PoolManager::Instance();
    for (size_t i = 0; i < _pools.size(); ++i)
        if (PoolManager::ReportBadSettings(*this, "_pools[" + std::to_string(i) + "]", _pools[i]))
            manager->CreateScenePool(_pools[i], transform());
    gameObject().SetActive(false);
}

}  // namespace Game::Core
