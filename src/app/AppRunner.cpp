#include "app/AppRunner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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
    std::printf("autoplay: %s %s: %.1f s of game time, %d kills, %d deaths\n", r.scene.c_str(), outcome, r.gameTime,
                r.kills, r.deaths);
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

// One run: the platform and the first scene started by Begin, one Frame per call until the frame
// limit, a quit or a load error, then Finish. The platform calls Frame from its frame loop (a
// blocking loop on the desktop, the browser's frame callback in a page).
class Session {
public:
    explicit Session(const AppOptions& o) : o_(o) {}

    // Negative while the run goes on; else the exit status of a run that ended before its frames.
    int Begin() { return status_ = BeginRun(); }

    // The platform, the trace, the first scene.
    int BeginRun() {
        Engine::Log::SetMinimumLevel(o_.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);
        std::string error;
        if (!o_.checkLevels && !clock_.Setup(o_, error)) return Fail(error);
        // A recorded script replays with the seed it names, unless --seed says otherwise.
        seed_ = !o_.seed && clock_.scriptSeed() ? *clock_.scriptSeed() : RunSeed(o_);
        Engine::Random::InitState(seed_);

        if (!Engine::Assets::SetRoot(AssetsFolder(o_), error)) return Fail(error);
        RegisterAllTypes();
        if (o_.checkLevels) return CheckLevels(o_);

        if (!o_.traceFile.empty() && !trace_.Open(o_.traceFile, error)) return Fail(error);
        if (!o_.dumpStateFile.empty() && !dump_.Open(o_.dumpStateFile, error)) return Fail(error);
        for (const std::string* file : {&o_.screenshotFile, &o_.recordFile})
            if (!file->empty() && !CheckWritable(*file, error)) return Fail(error);
        if (trace_.IsOpen()) {
            trace_.WriteLine(RunStartLine(seed_));
            Engine::EventTrace::SetSink([this](std::string_view line) { trace_.WriteLine(line); });
        }

        Engine::PlatformOptions platform;
        platform.window.width = o_.windowWidth;
        platform.window.height = o_.windowHeight;
        platform.window.headless = o_.headless;
        platform.window.restoreSaved = !o_.headless && !o_.windowSizeGiven;
        platform.window.offscreen = o_.headless && (!o_.screenshotFile.empty() || o_.renderStats);
        platform.dataDir = o_.dataDir;
        platform.inputScript = o_.inputFile;
        platform.safeArea = o_.safeArea;
        platform.audio = !o_.headless;
        if (!Engine::Platform::Start(platform, error)) {
            Engine::EventTrace::SetSink({});  // the sink writes to `trace_`, which goes away with the session
            return Fail(error);
        }
        platformStarted_ = true;
        if (!o_.recordFile.empty()) recorder_.Start(seed_);

        if (!Engine::SceneLoader::Install(error)) return Fail(error);
        const auto& scenes = Engine::SceneManager::SceneList();
        if (!o_.scene.empty() && Engine::SceneManager::IndexOf(o_.scene) < 0) return Fail(NoSuchScene(o_.scene));
        const std::string first = !o_.scene.empty() ? o_.scene : (scenes.empty() ? std::string{} : scenes.front());
        StartGame(o_);
        if (!Engine::SceneManager::LoadSceneNow(first).empty()) return 1;
        FirstSceneLoaded();
        autoplay_ = std::make_unique<Autoplay>(o_);
        meter_.Start();
        return -1;
    }

    // False once the run is over.
    bool Frame() {
        if (Engine::Runtime::QuitRequested() || (o_.frames && frame_ >= *o_.frames) || autoplay_->Done() ||
            clock_.Done())
            return false;
        const double step = clock_.Advance();
        if (recording()) recorder_.AddFrameStep(step);
        // The frame is captured before it is presented: after a swap the back buffer is undefined.
        if (!o_.screenshotFile.empty() && o_.frames && frame_ + 1 == *o_.frames)
            Engine::Window::RequestScreenshot(o_.screenshotFile);
        Engine::Runtime::Frame();
        meter_.EndFrame();
        ++frame_;
        if (Engine::SceneManager::LoadFailed()) {
            status_ = 1;
            return false;
        }
        if (o_.saveEveryFrame && Game::Core::SaveSystem::HasInstance()) Game::Core::SaveSystem::Instance()->SaveData();
        return true;
    }

    int Finish() {
        if (!platformStarted_) return status_;
        if (autoplay_) {
            if (status_ < 0) status_ = EndScenes();
            autoplay_.reset();  // prints an unfinished level
        }
        recorder_.Stop();  // the shutdown's focus loss is not the player's
        std::string error;
        if (!o_.recordFile.empty() && !Engine::WriteOutputFile(o_.recordFile, recorder_.Json(), error))
            status_ = Fail(error);
        if (o_.countAllocations) std::printf("%s\n", meter_.AllocationReport().c_str());
        if (o_.renderStats) std::printf("%s\n", meter_.RenderReport().c_str());
        // The dump shows the last frame, before the shutdown's focus loss releases input and saves.
        if (dump_.IsOpen()) {
            dump_.WriteLine(StateDump().dump(2));
            if (!dump_.Close(error)) status_ = Fail(error);
        }
        Engine::Platform::Shutdown();  // delivers the focus loss, so the save is written
        if (status_ == 0 && Game::Core::SaveSystem::LastSaveFailed())
            status_ = Fail("the progress could not be saved (the reason is logged above)");
        Engine::EventTrace::SetSink({});
        if (!trace_.Close(error)) status_ = Fail(error);
        Engine::Runtime::Shutdown();
        return status_;
    }

    nlohmann::json StateDump() const {
        nlohmann::json state = StateDumpJson(seed_);
        if (o_.countAllocations) state["allocations"] = meter_.AllocationJson();
        if (o_.renderStats) state["render"] = meter_.RenderJson();
        return state;
    }

private:
    bool recording() const { return !o_.recordFile.empty(); }

    // After the last frame: the quit a recording keeps, the screenshot of a run that ended early.
    int EndScenes() {
        if (recording() && Engine::Runtime::QuitRequested()) recorder_.AddQuit();
        if (o_.screenshotFile.empty()) return 0;
        // A run that ended before its last frame (a quit, the autopilot's wins, the end of an input
        // script) left its last drawn frame on the offscreen surface.
        std::string error;
        const bool captured = o_.frames && frame_ == *o_.frames;
        if (!captured && !Engine::Window::WritePNG(o_.screenshotFile, error)) return Fail(error);
        if (captured && !Engine::Window::screenshotError().empty()) return Fail(Engine::Window::screenshotError());
        return 0;
    }

    const AppOptions o_;
    FrameClock clock_;
    unsigned seed_ = 0;
    OutputFile trace_, dump_;
    Engine::InputRecorder recorder_;
    FrameMeter meter_;
    std::unique_ptr<Autoplay> autoplay_;
    long long frame_ = 0;
    int status_ = -1;
    bool platformStarted_ = false;
};

Session* current = nullptr;

}  // namespace

void Start(const AppOptions& options, std::function<void(int)> exited) {
    auto session = std::make_shared<Session>(options);
    if (const int status = session->Begin(); status >= 0) {
        exited(session->Finish());
        return;
    }
    current = session.get();
    Engine::Platform::RunFrames([session] { return session->Frame(); },
                                [session, exited = std::move(exited)] {
                                    current = nullptr;
                                    exited(session->Finish());
                                });
}

int Run(const AppOptions& options) {
    int status = 0;
    Start(options, [&status](int s) { status = s; });
    return status;
}

int RunFramesNow(int count) {
    int done = 0;
    while (current && done < count && current->Frame()) ++done;
    return done;
}

std::optional<nlohmann::json> RunningStateDump() {
    if (!current) return std::nullopt;
    return current->StateDump();
}

}  // namespace App
