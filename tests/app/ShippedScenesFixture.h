#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/TempDataFolder.h"
#include "support/EngineFixture.h"

namespace Test {

// The shipped scenes, loaded by name as the game loads them, over a data folder of the test's own.
class ShippedScenesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The shipped scenes use the types of every module.
        App::RegisterAllTypes();
        std::string error;
        ASSERT_TRUE(Engine::SceneLoader::Install(error)) << error;
    }
    TempDataFolder folder;
};

}  // namespace Test
