#include "app/AppRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/OutputFile.h"
#include "app/Registration.h"
#include "app/StateDumpWriter.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "game/save/SaveSystem.h"

namespace App {
namespace {

std::string AssetsFolder(const AppOptions& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env) return env;
    return VELMORA_SOURCE_ASSETS;
}

int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    return status;
}

}  // namespace

int Run(const AppOptions& o) {
    Engine::Log::SetMinimumLevel(o.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);
    Engine::Random::InitState(o.seed ? *o.seed : std::random_device{}());

    std::string error;
    if (!Engine::Assets::SetRoot(AssetsFolder(o), error)) return Fail(error);
    RegisterAllTypes();

    std::shared_ptr<Engine::ManualClock> steppedClock;
    if (o.fixedDt) {
        steppedClock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(steppedClock);
    }

    OutputFile trace;
    if (!o.traceFile.empty()) {
        if (!trace.Open(o.traceFile, error)) return Fail(error);
        Engine::EventTrace::SetSink([&trace](std::string_view line) { trace.WriteLine(line); });
    }
    OutputFile dump;
    if (!o.dumpStateFile.empty() && !dump.Open(o.dumpStateFile, error)) return Fail(error);

    Engine::PlatformOptions platform;
    platform.window.width = o.windowWidth;
    platform.window.height = o.windowHeight;
    platform.window.headless = o.headless;
    platform.window.offscreen = o.headless && !o.screenshotFile.empty();
    platform.dataDir = o.dataDir;
    platform.inputScript = o.inputFile;
    platform.safeArea = o.safeArea;
    platform.audio = !o.headless;
    if (!Engine::Platform::Start(platform, error)) return Fail(error);

    if (!Engine::SceneLoader::Install(error)) {
        Engine::Platform::Shutdown();
        return Fail(error);
    }
    const auto& scenes = Engine::SceneManager::SceneList();
    const std::string first = !o.scene.empty() ? o.scene : (scenes.empty() ? std::string{} : scenes.front());
    StartGame(o);
    if (std::string loadError = Engine::SceneManager::LoadSceneNow(first); !loadError.empty()) {
        Engine::Platform::Shutdown();
        Engine::Runtime::Shutdown();
        return Fail(loadError);
    }

    long long frame = 0;
    int status = 0;
    while (!Engine::Runtime::QuitRequested() && (!o.frames || frame < *o.frames)) {
        if (steppedClock) steppedClock->Advance(*o.fixedDt);
        // The frame is captured before it is presented: after a swap the back buffer is undefined.
        if (!o.screenshotFile.empty() && o.frames && frame + 1 == *o.frames)
            Engine::Window::RequestScreenshot(o.screenshotFile);
        Engine::Runtime::Frame();
        ++frame;
        if (Engine::SceneManager::LoadFailed()) {
            status = Fail(Engine::SceneManager::LastError());
            break;
        }
    }

    if (!o.screenshotFile.empty()) {
        // Without --frames the run ended on a quit: the last drawn frame is still on the offscreen surface.
        if (!o.frames && !Engine::Window::WritePNG(o.screenshotFile, error)) status = Fail(error);
        else if (o.frames && !Engine::Window::screenshotError().empty()) status = Fail(Engine::Window::screenshotError());
    }
    Engine::Platform::Shutdown();  // delivers the focus loss, so the save is written
    if (status == 0 && Game::Core::SaveSystem::LastSaveFailed()) status = Fail("the progress could not be saved (the reason is logged above)");
    if (dump.IsOpen()) dump.WriteLine(StateDumpJson().dump(2));
    Engine::EventTrace::SetSink({});
    Engine::Runtime::Shutdown();
    return status;
}

}  // namespace App
