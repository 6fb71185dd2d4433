#pragma once
// Runs the app headless on the sandbox with a committed input script and reads back what it wrote.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunApp.h"

namespace Test {

struct SandboxReplay {
    struct Raise {
        std::string event;
        nlohmann::json args;
    };
    std::vector<Raise> trace;
    nlohmann::json state;  // the --dump-state document at exit
    int exitCode = -1;

    // `script` is a file of examples/; `frames` (when above 0) stops the run early.
    explicit SandboxReplay(const std::string& script, int frames = 0) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("velmora_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path tracePath = dir / "trace.jsonl", statePath = dir / "state.json";
        std::vector<std::string> args{"--headless", "--scene", "Sandbox", "--fixed-dt", "0.02",
                                      "--input", std::string(VELMORA_SOURCE_ASSETS) + "/../examples/" + script,
                                      "--trace", tracePath.string(), "--dump-state", statePath.string(),
                                      "--data-dir", dir.string(), "--seed", "1"};  // blink phases fixed
        if (frames > 0) args.insert(args.end(), {"--frames", std::to_string(frames)});
        exitCode = RunApp(args);
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json raise = nlohmann::json::parse(line);
            trace.push_back({raise["event"], raise["args"]});
        }
        if (std::ifstream dump(statePath); dump) state = nlohmann::json::parse(dump, nullptr, false);
        fs::remove_all(dir);
    }

    // Place of the first raise of `event` in the trace, -1 when it never came.
    long First(const std::string& event) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i].event == event) return static_cast<long>(i);
        return -1;
    }
    std::vector<float> HealthSteps() const {
        std::vector<float> health;
        for (const Raise& r : trace)
            if (r.event == "PlayerController.OnHealthChanged") health.push_back(r.args[0].get<float>());
        return health;
    }
    // The play state of an object's component in the dump ("Guards/MeleeWest", "BehaviorController").
    nlohmann::json Play(const std::string& path, const std::string& component) const {
        for (const auto& object : state["objects"])
            if (object["path"] == path && object.contains("play")) return object["play"].value(component, nlohmann::json());
        return {};
    }
};

}  // namespace Test
