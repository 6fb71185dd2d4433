/*
 * Runs the app with command-line arguments and judges it by exit status, by what it prints to
 * stderr and by the files it leaves behind. Full runs go through the fixture's RunWith and keep
 * their data under the fixture's `dir`. The two option tables call App::ParseOptions directly, so
 * a rejected or optional value is checked without starting a run. A fixed time step makes the
 * frame numbers and times in the traces and the state dump predictable enough to compare with
 * exact values.
 */
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunTest.h"

namespace fs = std::filesystem;

namespace {

using CommandLineTest = Test::AppRunTest;

TEST_F(CommandLineTest, DemoTraceHasTheDocumentedFormat) {
    const fs::path trace = dir / "trace.jsonl";
    const fs::path dump = dir / "state.json";
    // A failed run ends the test here, since everything below reads the trace and the dump it
    // writes. With the fixed step the run covers 120 x 0.02 = 2.4 s.
    ASSERT_EQ(RunWith({"--headless", "--scene", "Demo", "--frames", "120", "--fixed-dt", "0.02", "--trace",
                       trace.string(), "--dump-state", dump.string(), "--data-dir", dir.string(), "--seed", "1"}),
              0);
    const auto lines = ReadLines(trace);
    ASSERT_FALSE(lines.empty());
    std::vector<int> pulses;
    bool spinFinished = false;
    for (const auto& line : lines) {
        // A line that is not valid JSON makes parse throw, which fails the test, so this also
        // checks that the trace holds one whole JSON value per line.
        const auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("frame") && j.contains("time") && j.contains("realtime") && j.contains("event") &&
                    j["args"].is_array())
            << line;
        if (j["event"] == "DemoBeacon.OnPulse") pulses.push_back(j["args"][0].get<int>());
        if (j["event"] == "DemoBeacon.OnSpinFinished") spinFinished = true;
    }
    // 120 frames of 0.02 s: a pulse every 0.5 s of game time, the 2 s spin tween finishes once.
    EXPECT_EQ(pulses, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(spinFinished);
    // The run's seed comes first; the routine starts in the first frame (game time 0.02) and waits 0.5 s.
    EXPECT_EQ(nlohmann::json::parse(lines.front()),
              nlohmann::json::parse(R"({"frame":0,"time":0,"realtime":0,"event":"Run.Start","args":[{"seed":1}]})"));
    // Index 1 follows the Run.Start line, so no other event may be traced before the first pulse.
    // at() throws if the trace ends after one line.
    const auto firstPulse = nlohmann::json::parse(lines.at(1));
    EXPECT_EQ(firstPulse["event"], "DemoBeacon.OnPulse");
    // 0.02 + 0.5 = 0.52 s, and 0.52 / 0.02 = frame 26. Further pulses come about 0.5 s apart, near
    // 1.02, 1.52 and 2.02 s; a fifth near 2.52 s would lie past the end at 2.4 s, hence four.
    EXPECT_EQ(firstPulse["frame"], 26);
    EXPECT_NEAR(firstPulse["time"].get<double>(), 0.52, 1e-5);

    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_EQ(state["activeScene"], "Demo");
    EXPECT_EQ(state["seed"], 1);
    // Real time follows the fixed step too: it is 120 x 0.02, not the time the test took. The
    // tolerance absorbs rounding from summing the steps.
    EXPECT_NEAR(state["realtime"].get<double>(), 2.4, 1e-4);
    ASSERT_TRUE(state["objects"].is_array());
    bool beaconListed = false;
    for (const auto& object : state["objects"]) beaconListed |= object["path"] == "Beacon";
    EXPECT_TRUE(beaconListed);
}

TEST_F(CommandLineTest, MalformedSceneEndsWithItsErrorAndANonZeroStatus) {
    fs::create_directories(dir / "assets/scenes");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the run starts. No --scene is passed below: the only listed scene must be picked up
    // by itself.
    std::ofstream(dir / "assets/scenes/scenes.json") << R"({"scenes": ["Bad"]})";
    std::ofstream(dir / "assets/scenes/Bad.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    testing::internal::CaptureStderr();
    const int status =
        RunWith({"--headless", "--frames", "3", "--assets", (dir / "assets").string(), "--data-dir", dir.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchThing"), std::string::npos) << err;
}

TEST_F(CommandLineTest, BadOptionValuesAreRejected) {
    struct Case {
        std::vector<std::string> args;
        // A case that leaves this out gets an empty string, which find() locates in any message.
        std::string says;  // part of the message, if it matters
    };
    for (const Case& c : {Case{{"--frames", "-3"}}, Case{{"--fixed-dt", "abc"}}, Case{{"--window", "12x"}},
                          Case{{"--ads", "maybe"}, "maybe not in {fill,nofill,fail,slow,failfirst}"},
                          Case{{"--input", "/no/such/file.json"}}, Case{{"--bogus"}},
                          Case{{"--screenshot", "shot.jpg"}, "only PNG is written"},
                          Case{{"--frames", "0", "--screenshot", "shot.png"}, "--frames 0 draws no frame"}}) {
        App::AppOptions options;
        std::string message;
        // Starts at the success value, so a non-zero result shows that the parser set it.
        int exitCode = 0;
        auto argv = Argv(c.args);
        EXPECT_FALSE(App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message, exitCode))
            << c.args[0];
        EXPECT_NE(exitCode, 0) << c.args[0];
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // Needed beside the search above, which an empty message would pass in the cases without
        // an expected text.
        EXPECT_FALSE(message.empty()) << c.args[0];
    }
}

// Each start-up error is said once, with what would have worked.
TEST_F(CommandLineTest, StartUpErrorsAreSaidOnce) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& c : {Case{{"--scene", "Nowhere"},
                               "no scene 'Nowhere' in assets/scenes/scenes.json; the scenes are: _Loader, MainMenu, "
                               "GameScene, Sandbox, Demo"},
                          Case{{"--screenshot", "/no/such/folder/shot.png"},
                               "cannot write '/no/such/folder/shot.png': No such file or directory"},
                          Case{{"--record", "/no/such/folder/run.json"},
                               "cannot write '/no/such/folder/run.json': No such file or directory"}}) {
        // Arguments that would make a complete one-frame run; the pair appended from the case is
        // what has to make it fail.
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Google Test allows one stderr capture at a time, so each pass must fetch its text before
        // the next one starts capturing.
        testing::internal::CaptureStderr();
        EXPECT_NE(RunWith(args), 0) << c.args[0];
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // First and last position agree only when the value occurs once; a repeated message would
        // give a later rfind. The check before it shows that the value is there at all, as each
        // expected text contains it.
        EXPECT_EQ(err.find(c.args[1]), err.rfind(c.args[1])) << "said more than once:\n" << err;
    }
}

// The optional values: --autoplay alone plays on, --check-level alone checks every level.
TEST_F(CommandLineTest, AutoplayAndCheckLevelTakeOptionalValues) {
    struct Case {
        std::vector<std::string> args;
        // nullopt means the option was not given, which differs from 0, the value of a bare
        // --autoplay.
        std::optional<int> autoplay;
        // nullopt means no check was asked for; an empty vector means the option came without
        // names.
        std::optional<std::vector<std::string>> checkLevels;
        const char* error;  // empty: parses
    };
    // An option that follows is not swallowed as a value: --autoplay before --headless yields 0,
    // and --check-level collects Level2 and x.json but stops at --verbose.
    const Case cases[] = {
        {{"--autoplay", "--headless"}, 0, std::nullopt, ""},
        {{"--autoplay", "3"}, 3, std::nullopt, ""},
        {{"--autoplay", "three"},
         std::nullopt,
         std::nullopt,
         "expected a number of levels to win (0 or more), got 'three'"},
        {{"--autoplay", "-1"}, std::nullopt, std::nullopt, "--autoplay"},
        {{"--check-level"}, std::nullopt, std::vector<std::string>{}, ""},
        {{"--check-level", "Level2", "x.json", "--verbose"},
         std::nullopt,
         std::vector<std::string>{"Level2", "x.json"},
         ""},
        {{"--headless"}, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        auto argv = Argv(c.args);
        App::AppOptions o;
        std::string message;
        int exitCode = 0;
        const bool parsed = App::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, message, exitCode);
        EXPECT_EQ(parsed, *c.error == 0) << message;
        if (*c.error) {
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            // The options are compared only after a successful parse.
            continue;
        }
        // Comparing the optionals also catches a value set without its option, as in the case with
        // --headless alone.
        EXPECT_EQ(o.autoplay, c.autoplay);
        EXPECT_EQ(o.checkLevels, c.checkLevels);
    }
}

// The save trials' forced saves: one after every frame, on top of the shutdown's; none without the flag.
TEST_F(CommandLineTest, SaveEveryFrameWritesAfterEachFrame) {
    for (const bool everyFrame : {true, false}) {
        SCOPED_TRACE(everyFrame ? "--save-every-frame" : "no flag");
        // Each run has its own folder, so the second cannot find the save or the trace of the
        // first.
        const fs::path data = dir / (everyFrame ? "every" : "once");
        const fs::path trace = data / "trace.jsonl";
        fs::create_directories(data);
        std::vector<std::string> args{"--headless", "--scene", "GameScene",    "--frames",   "20",         "--fixed-dt",
                                      "0.02",       "--trace", trace.string(), "--data-dir", data.string()};
        if (everyFrame) args.push_back("--save-every-frame");
        ASSERT_EQ(RunWith(args), 0);
        std::vector<int> saveFrames;
        for (const auto& line : ReadLines(trace)) {
            const auto j = nlohmann::json::parse(line);
            if (j["event"] == "SaveSystem.OnDataSave") saveFrames.push_back(j["frame"].get<int>());
        }
        // With the flag this is 1 to 20 and then 20 again, 21 entries; without it, the single 20.
        // Comparing whole vectors checks order and duplicates as well.
        std::vector<int> expected;
        if (everyFrame)
            for (int frame = 1; frame <= 20; ++frame) expected.push_back(frame);
        expected.push_back(20);  // the shutdown's focus loss
        EXPECT_EQ(saveFrames, expected);
        EXPECT_TRUE(fs::is_regular_file(data / "gameData.tbx"));
    }
}

TEST_F(CommandLineTest, WindowWithoutADisplayStopsAndSaysSo) {
    // Neither X11, Wayland nor a chosen SDL driver may offer a window, or the run could succeed on
    // a desktop machine. The variables stay unset for the rest of this process.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    testing::internal::CaptureStderr();
    EXPECT_NE(RunWith({"--frames", "1", "--data-dir", dir.string()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no display: run with --headless, or set DISPLAY"),
              std::string::npos);
}

}  // namespace
