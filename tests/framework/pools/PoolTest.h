#pragma once
// Pooled test templates (tests/framework/pools/fixtures/templates) and a fixture with a live manager.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/render/Render.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"
#include "support/EngineFixture.h"

namespace PoolTest {

// Remembers where its object stood when it was last enabled.
class EnablePlace final : public Engine::Component {
    VELMORA_COMPONENT(EnablePlace)
public:
    Engine::Vector3 placeAtEnable{0, 0, 0};
    int enables = 0;

protected:
    void OnEnable() override {
        placeAtEnable = transform().position();
        ++enables;
    }
};

inline constexpr const char* kProbe = "templates/PoolProbe";          // carries a PoolObject
inline constexpr const char* kPlain = "templates/PoolPlain";          // does not
inline constexpr const char* kSpark = "templates/PoolSpark";          // a 1.5 s particle effect
inline constexpr const char* kBareSpark = "templates/PoolBareSpark";  // 0.5 s, no _baseFX set

class Fixture : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterRenderTypes();
        Game::RegisterPoolTypes();
        Engine::TypeRegistry::RegisterComponent<EnablePlace>();
        Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
        manager = Game::Core::PoolManager::Instance();
    }
    // Position of an object in its pool, -1 when it is not there.
    static int IndexIn(const Game::Core::PoolManager::Pool* pool, const Engine::GameObject* object) {
        for (int i = 0; pool && i < pool->Length(); ++i)
            if ((*pool)[i].EngineObject() == object) return i;
        return -1;
    }
    Game::Core::PoolManager* manager = nullptr;
};

}  // namespace PoolTest
