#pragma once
// Runs the app headless with a committed input script and reads back what it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunApp.h"

namespace Test {

struct ReplayOptions {
    std::string scene = "Sandbox";
    int frames = 0;                 // above 0: stop the run early
    std::vector<std::string> args;  // more of the command line (--ads nofill)
    bool log = false;               // run with --verbose and keep what it logged
};

struct Replay {
    struct Raise {
        std::string event;
        nlohmann::json args;
        float realtime = 0;
    };
    std::vector<Raise> trace;
    nlohmann::json state;                   // the --dump-state document at exit
    std::vector<nlohmann::json> analytics;  // the lines of analytics.jsonl in the data folder
    std::string log;
    int exitCode = -1;

    // `script` is a file of examples/.
    explicit Replay(const std::string& script, const ReplayOptions& options = {}) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("velmora_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path tracePath = dir / "trace.jsonl", statePath = dir / "state.json";
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      options.scene,
                                      "--fixed-dt",
                                      "0.02",
                                      "--input",
                                      std::string(VELMORA_SOURCE_ASSETS) + "/../examples/" + script,
                                      "--trace",
                                      tracePath.string(),
                                      "--dump-state",
                                      statePath.string(),
                                      "--data-dir",
                                      dir.string(),
                                      "--seed",
                                      "1"};  // blink phases fixed
        if (options.frames > 0) args.insert(args.end(), {"--frames", std::to_string(options.frames)});
        args.insert(args.end(), options.args.begin(), options.args.end());
        if (options.log) {
            args.push_back("--verbose");
            testing::internal::CaptureStderr();
        }
        exitCode = RunApp(args);
        if (options.log) log = testing::internal::GetCapturedStderr();
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json raise = nlohmann::json::parse(line);
            trace.push_back({raise["event"], raise["args"], raise["realtime"]});
        }
        if (std::ifstream dump(statePath); dump) state = nlohmann::json::parse(dump, nullptr, false);
        std::ifstream events(dir / "analytics.jsonl");
        for (std::string line; std::getline(events, line);)
            analytics.push_back(nlohmann::json::parse(line, nullptr, false));
        fs::remove_all(dir);
    }

    // Place of the first raise of `event` in the trace, -1 when it never came.
    long First(const std::string& event) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i].event == event) return static_cast<long>(i);
        return -1;
    }
    long Count(const std::string& event) const {
        return std::count_if(trace.begin(), trace.end(), [&](const Raise& r) { return r.event == event; });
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
            if (object["path"] == path && object.contains("play"))
                return object["play"].value(component, nlohmann::json());
        return {};
    }
};

}  // namespace Test
