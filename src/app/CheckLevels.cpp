#include "app/CheckLevels.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/flow/LevelSceneIndex.h"
#include "game/levelcheck/LevelCheck.h"

namespace App {
namespace {

constexpr double kFrameStep = 0.02;  // the one frame that runs every Start

// More than 5 characters means that a bare ".json" counts as a scene name, not a file.
bool IsFile(const std::string& scene) { return scene.size() > 5 && scene.ends_with(".json"); }

// Scene names build from the scene list's folder; .json paths from that file.
std::string BuildScene(Engine::Scene& scene) {
    if (!IsFile(scene.name())) return Engine::SceneLoader::Build(scene);
    // Only a regular file of bounded size: a pipe would block, a folder cannot be parsed.
    std::string text, error;
    if (!Engine::ReadFile(scene.name(), text, error)) return error;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fmt::format("{}: not valid JSON", scene.name());
    Engine::ObjectBuilder builder(scene);
    return builder.BuildScene(doc, scene.name()) ? std::string() : builder.error();
}

// Scenes that IsLevelScene turns down are left out here, but can still be checked by naming them.
std::vector<std::string> EveryLevel() {
    std::vector<std::string> levels;
    for (const std::string& scene : Engine::SceneManager::SceneList())
        if (IsLevelScene(scene)) levels.push_back(scene);
    return levels;
}

// The problems of one scene: what its load and first frame logged as errors, then the level's own.
std::vector<Game::LevelCheck::Problem> CheckScene(const std::string& scene, Game::LevelCheck::Chain& chain) {
    std::vector<Game::LevelCheck::Problem> problems;
    Engine::Log::SetSink([&problems](Engine::LogLevel level, std::string_view line) {
        if (level >= Engine::LogLevel::Error) problems.push_back({"(load)", std::string(line)});
    });
    if (!IsFile(scene) && Engine::SceneManager::IndexOf(scene) < 0) {
        problems.push_back({"(scene)", "no scene of that name in the scene list"});
    } else if (Engine::SceneManager::LoadSceneNow(scene).empty()) {
        for (auto& p : Game::LevelCheck::CheckActiveLevel(&chain)) problems.push_back(std::move(p));
        Engine::Runtime::Frame();  // the guards' Start reports their routes
    }
    Engine::Log::SetSink({});
    return problems;
}

}  // namespace

int CheckLevels(const AppOptions& o) {
    std::string error;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    // A throwaway folder: checking must never touch a player's save. Made fresh and private, so
    // nothing planted at a guessable name in the shared temporary folder is used.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "velmora-check-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "velmora: cannot make a temporary folder for the check (%s): %s\n", pattern.c_str(),
                     ec ? ec.message().c_str() : std::strerror(errno));
        return 1;
    }
    const std::filesystem::path data = pattern;
    Engine::PlatformOptions platform;
    platform.window.headless = true;
    platform.dataDir = data.string();
    platform.audio = false;
    int status = 0;
    if (!Engine::SceneLoader::Install(error) || !Engine::Platform::Start(platform, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        status = 1;
    } else {
        Engine::SceneManager::SetBuilder(&BuildScene);
        StartGame(o);
        const std::vector<std::string> scenes = o.checkLevels->empty() ? EveryLevel() : *o.checkLevels;
        int failed = 0;
        std::vector<std::pair<std::string, Game::LevelCheck::Chain>> chains;
        for (const std::string& scene : scenes) {
            clock->Advance(kFrameStep);
            Game::LevelCheck::Chain chain;
            const auto problems = CheckScene(scene, chain);
            chains.emplace_back(scene, std::move(chain));
            if (problems.empty()) std::printf("%s: ok\n", scene.c_str());
            for (const auto& p : problems) std::printf("%s: %s: %s\n", scene.c_str(), p.path.c_str(), p.what.c_str());
            failed += !problems.empty();
        }
        std::printf("\n%s", Game::LevelCheck::ChainTable(chains).c_str());
        std::fflush(stdout);
        if (failed) std::fprintf(stderr, "velmora: %d of %zu levels have problems\n", failed, scenes.size());
        if (scenes.empty()) std::fprintf(stderr, "velmora: no level scenes to check\n");
        status = failed || scenes.empty() ? 1 : 0;
        Engine::Platform::Shutdown();
    }
    Engine::Runtime::Shutdown();
    std::filesystem::remove_all(data, ec);
    return status;
}

}  // namespace App
