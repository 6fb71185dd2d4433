#include "app/AppRunner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CheckLevels.h"
#include "app/FrameClock.h"
#include "app/FrameMeter.h"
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
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "game/autoplay/Autopilot.h"
#include "game/save/SaveSystem.h"

namespace App {
namespace {

std::string AssetsFolder(const AppOptions& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env) return env;
    if (std::string installed = Engine::Application::installedAssetsFolder(); !installed.empty()) return installed;
    return VELMORA_SOURCE_ASSETS;
}

int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    return status;
}

// The trace's first line: which seed this run used, in the form of every other line.
std::string RunStartLine(unsigned seed) {
    using Engine::EventTrace;
    std::string line = "{\"frame\":" + std::to_string(Engine::Time::frameCount()) + ",\"time\":";
    EventTrace::Append(line, Engine::Time::time());
    line += ",\"realtime\":";
    EventTrace::Append(line, Engine::Time::unscaledTime());
    line += ",\"event\":\"Run.Start\",\"args\":[{\"seed\":" + std::to_string(seed) + "}]}";
    return line;
}

// Fails before the run rather than after it; a file that did not exist is not left behind.
bool CheckWritable(const std::string& path, std::string& error) {
    bool created = false;
    const int fd = Engine::OpenOutputFile(path, false, created, error);
    if (fd < 0) return false;
    ::close(fd);
    if (created) ::unlink(path.c_str());
    return true;
}

std::string NoSuchScene(const std::string& name) {
    std::string known;
    for (const std::string& scene : Engine::SceneManager::SceneList()) known += (known.empty() ? "" : ", ") + scene;
    return "--scene: no scene '" + name + "' in " + Engine::Assets::DisplayName("scenes/scenes.json") +
           "; the scenes are: " + known;
}

void PrintLevel(const Game::Autoplay::LevelResult& r, const char* outcome) {
    std::printf("autoplay: %s %s: %.1f s of game time, %d kills, %d deaths\n", r.scene.c_str(), outcome, r.gameTime, r.kills,
                r.deaths);
    std::fflush(stdout);
}

// With --autoplay, the pilot plays; it stops the run after the wins asked for.
struct Autoplay {
    explicit Autoplay(const AppOptions& o) {
        if (!o.autoplay) return;
        wins = *o.autoplay;
        pilot = std::make_unique<Game::Autoplay::Autopilot>();
        pilot->onLevelWon = [](const Game::Autoplay::LevelResult& r) { PrintLevel(r, "won"); };
    }
    ~Autoplay() {
        if (!pilot) return;
        const Game::Autoplay::LevelResult r = pilot->current();
        if (!r.scene.empty() && !r.won) PrintLevel(r, "not won");
    }
    bool Done() const { return pilot && wins > 0 && pilot->wins() >= wins; }
    std::unique_ptr<Game::Autoplay::Autopilot> pilot;
    int wins = 0;
};

// Loads the first scene and runs frames until the frame limit, a quit or a load error. A load error
// was logged where it happened.
int RunScenes(const AppOptions& o, FrameClock& clock, Engine::InputRecorder* recorder, FrameMeter& meter) {
    std::string error;
    if (!Engine::SceneLoader::Install(error)) return Fail(error);
    const auto& scenes = Engine::SceneManager::SceneList();
    if (!o.scene.empty() && Engine::SceneManager::IndexOf(o.scene) < 0) return Fail(NoSuchScene(o.scene));
    const std::string first = !o.scene.empty() ? o.scene : (scenes.empty() ? std::string{} : scenes.front());
    StartGame(o);
    if (!Engine::SceneManager::LoadSceneNow(first).empty()) return 1;
    FirstSceneLoaded();

    Autoplay autoplay(o);
    long long frame = 0;
    meter.Start();
    while (!Engine::Runtime::QuitRequested() && (!o.frames || frame < *o.frames) && !autoplay.Done() && !clock.Done()) {
        const double step = clock.Advance();
        if (recorder) recorder->AddFrameStep(step);
        // The frame is captured before it is presented: after a swap the back buffer is undefined.
        if (!o.screenshotFile.empty() && o.frames && frame + 1 == *o.frames)
            Engine::Window::RequestScreenshot(o.screenshotFile);
        Engine::Runtime::Frame();
        meter.EndFrame();
        ++frame;
        if (Engine::SceneManager::LoadFailed()) return 1;
        if (o.saveEveryFrame && Game::Core::SaveSystem::HasInstance()) Game::Core::SaveSystem::Instance()->SaveData();
    }
    if (recorder && Engine::Runtime::QuitRequested()) recorder->AddQuit();
    if (o.screenshotFile.empty()) return 0;
    // A run that ended before its last frame (a quit, the autopilot's wins, the end of an input
    // script) left its last drawn frame on the offscreen surface.
    const bool captured = o.frames && frame == *o.frames;
    if (!captured && !Engine::Window::WritePNG(o.screenshotFile, error)) return Fail(error);
    if (captured && !Engine::Window::screenshotError().empty()) return Fail(Engine::Window::screenshotError());
    return 0;
}

}  // namespace

int Run(const AppOptions& o) {
    Engine::Log::SetMinimumLevel(o.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);
    std::string error;
    FrameClock clock;
    if (!o.checkLevels && !clock.Setup(o, error)) return Fail(error);
    // A recorded script replays with the seed it names, unless --seed says otherwise.
    const unsigned seed = !o.seed && clock.scriptSeed() ? *clock.scriptSeed() : RunSeed(o);
    Engine::Random::InitState(seed);

    if (!Engine::Assets::SetRoot(AssetsFolder(o), error)) return Fail(error);
    RegisterAllTypes();
    if (o.checkLevels) return CheckLevels(o);

    OutputFile trace, dump;
    if (!o.traceFile.empty() && !trace.Open(o.traceFile, error)) return Fail(error);
    if (!o.dumpStateFile.empty() && !dump.Open(o.dumpStateFile, error)) return Fail(error);
    for (const std::string* file : {&o.screenshotFile, &o.recordFile})
        if (!file->empty() && !CheckWritable(*file, error)) return Fail(error);
    if (trace.IsOpen()) {
        trace.WriteLine(RunStartLine(seed));
        Engine::EventTrace::SetSink([&trace](std::string_view line) { trace.WriteLine(line); });
    }

    Engine::PlatformOptions platform;
    platform.window.width = o.windowWidth;
    platform.window.height = o.windowHeight;
    platform.window.headless = o.headless;
    platform.window.restoreSaved = !o.headless && !o.windowSizeGiven;
    platform.window.offscreen = o.headless && (!o.screenshotFile.empty() || o.renderStats);
    platform.dataDir = o.dataDir;
    platform.inputScript = o.inputFile;
    platform.safeArea = o.safeArea;
    platform.audio = !o.headless;
    if (!Engine::Platform::Start(platform, error)) {
        Engine::EventTrace::SetSink({});  // the sink writes to `trace`, which goes away here
        return Fail(error);
    }

    Engine::InputRecorder recorder;
    if (!o.recordFile.empty()) recorder.Start(seed);
    FrameMeter meter;
    int status = RunScenes(o, clock, o.recordFile.empty() ? nullptr : &recorder, meter);
    recorder.Stop();  // the shutdown's focus loss is not the player's
    if (!o.recordFile.empty() && !Engine::WriteOutputFile(o.recordFile, recorder.Json(), error)) status = Fail(error);
    if (o.countAllocations) std::printf("%s\n", meter.AllocationReport().c_str());
    if (o.renderStats) std::printf("%s\n", meter.RenderReport().c_str());
    // The dump shows the last frame, before the shutdown's focus loss releases input and saves.
    if (dump.IsOpen()) {
        nlohmann::json state = StateDumpJson(seed);
        if (o.countAllocations) state["allocations"] = meter.AllocationJson();
        if (o.renderStats) state["render"] = meter.RenderJson();
        dump.WriteLine(state.dump(2));
        if (!dump.Close(error)) status = Fail(error);
    }
    Engine::Platform::Shutdown();  // delivers the focus loss, so the save is written
    if (status == 0 && Game::Core::SaveSystem::LastSaveFailed()) status = Fail("the progress could not be saved (the reason is logged above)");
    Engine::EventTrace::SetSink({});
    if (!trace.Close(error)) status = Fail(error);
    Engine::Runtime::Shutdown();
    return status;
}

}  // namespace App
