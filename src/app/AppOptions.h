#pragma once
#include <optional>
#include <string>
#include <vector>

namespace App {

// The seed of a --fixed-dt run without --seed, so that equal command lines give equal runs.
inline constexpr unsigned kFixedDtSeed = 1;

// The command line of the game.
struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::optional<int> level;
    std::optional<long long> frames;
    std::optional<double> fixedDt;
    std::string inputFile;
    std::string traceFile;  // "-" is standard output
    std::string dumpStateFile;
    std::string screenshotFile;
    std::optional<unsigned> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;         // --window; else a windowed run opens as the last one was left
    std::optional<std::string> safeArea;  // "L,T,R,B" in pixels
    std::string ads = "fill";
    bool verbose = false;
    std::string assetsDir;
    // --check-level [SCENE...]: check these scenes (names or .json files; none: every level) and exit.
    std::optional<std::vector<std::string>> checkLevels;
    // --autoplay [WINS]: the game plays itself; the run ends after WINS levels won (0: it plays on).
    std::optional<int> autoplay;
    std::string recordFile;  // --record FILE: what the player did, as an --input script
    bool countAllocations = false;
    bool renderStats = false;     // a headless run then draws offscreen
    bool saveEveryFrame = false;  // --save-every-frame: the save file is written after every frame
};

// --seed, else kFixedDtSeed with --fixed-dt, else a fresh seed for every run.
unsigned RunSeed(const AppOptions& options);

// Parses argv. On failure (or --help) returns false and sets `message` and `exitCode`.
bool ParseOptions(int argc, const char* const* argv, AppOptions& options, std::string& message, int& exitCode);
// ParseOptions for a program's main: the message goes to standard output (--help) or error, and the
// exit status is returned; nothing when the run is to go on.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options);

}  // namespace App
