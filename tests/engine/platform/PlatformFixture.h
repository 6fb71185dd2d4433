/*
 * Gives each test a headless engine and a data folder of its own, named after the test and the
 * process. SetUp only fills in options, so a test can still change them before it calls
 * StartPlatform. TearDown then stops the platform and removes the folder.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace Test {

// A stepped headless engine with the platform started on a fresh data folder.
class PlatformFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("velmora-platform-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        options.window.headless = true;
        options.audio = false;
        options.dataDir = dataDir.string();
    }
    void TearDown() override {
        // Shutdown comes before the folder is removed, so that anything it writes still has its
        // place and leaves nothing behind.
        Engine::Platform::Shutdown();
        EngineFixture::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    void StartPlatform() {
        std::string error;
        ASSERT_TRUE(Engine::Platform::Start(options, error)) << error;
    }

    std::filesystem::path dataDir;
    Engine::PlatformOptions options;
};

}  // namespace Test
