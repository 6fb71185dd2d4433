#pragma once
#include <vector>

#include "framework/pools/PoolManager.h"

namespace Game::Core {

// The scene pools of the scene that holds it: made when it is created, from the list in its data.
// Its own object is switched off afterwards; the pools hang at the root of its scene.
class PoolsScene final : public Engine::Component {
    VELMORA_COMPONENT(PoolsScene)
public:
    void Reflect(Engine::FieldVisitor& v) override { Field(v, "_pools", _pools); }

protected:
    void Awake() override;

private:
    std::vector<PoolManager::PoolSettings> _pools;
};

}  // namespace Game::Core
