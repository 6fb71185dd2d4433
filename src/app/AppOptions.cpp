/*
 * Turns the command line into an AppOptions and picks the seed of a run. CLI11 writes most values
 * straight into the struct and checks single values while it parses; options that need more work
 * land in local strings and are converted afterwards. Checks made after parsing throw the same
 * exception family as the library's own, so one handler turns each refusal, and the help request,
 * into a message and an exit status. Printing is left to ParseCommandLine.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <sstream>

#include "engine/services/HouseAdService.h"

namespace App {
namespace {

bool EndsWithPng(const std::string& path) {
    // Without this test, size() - 4 would wrap around for a shorter name and substr would throw.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The comparison ignores case, so "Shot.PNG" passes. The lambda takes unsigned char because
    // tolower is undefined for negative values, which a plain char can hold.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

int ParseWins(const std::string& text) {
    // A bare --autoplay arrives here as empty text and means 0, which is no limit on wins.
    if (text.empty()) return 0;
    int wins = -1;
    std::istringstream in(text);
    // The whole text must be the number: "3" gives 3, while "3x" stops before the end and is
    // refused. A number too large for int fails the extraction.
    if (!(in >> wins) || !in.eof() || wins < 0)
        throw CLI::ValidationError("--autoplay", "expected a number of levels to win (0 or more), got '" + text + "'");
    return wins;
}

// Combinations of options that each parse but cannot give what they ask for.
void CheckTogether(const AppOptions& o) {
    if (o.screenshotFile.empty()) return;
    if (!EndsWithPng(o.screenshotFile))
        throw CLI::ValidationError(
            "--screenshot", "only PNG is written: the file name must end in .png, got '" + o.screenshotFile + "'");
    // Only an explicit 0 is refused; without --frames the run has no frame limit and may still
    // write a screenshot.
    if (o.frames && *o.frames == 0)
        throw CLI::ValidationError("--screenshot", "--frames 0 draws no frame to write; ask for 1 frame or more");
}

}  // namespace

unsigned RunSeed(const AppOptions& o) {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    if (o.seed) return *o.seed;
    if (o.fixedDt) return kFixedDtSeed;
    return std::random_device{}();
}

// Options are bound to the fields of `o` by reference, so a field whose option is absent keeps the
// default it came in with. After a failure `o` may be partly filled and should not be used.
bool ParseOptions(int argc, const char* const* argv, AppOptions& o, std::string& message, int& exitCode) {
    std::vector<std::string> checkLevels;
    CLI::App cli{"Velmora: a top-down stealth-action game", "velmora"};
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_option("--data-dir", o.dataDir, "Folder for the save file and other player data");
    cli.add_option("--scene", o.scene, "Scene to start in (a name from the scene list)");
    cli.add_option("--level", o.level, "Level to play in this run, counted from 1 (the saved progress stays as it is)")
        ->check(CLI::Range(1, 100000));
    // The bounds are long long to match the field. 0 passes here and is refused only together with
    // --screenshot.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::Range(0LL, 1LL << 40));
    cli.add_option("--fixed-dt", o.fixedDt,
                   "Every frame advances real time by exactly S seconds, and the seed has a fixed default")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--input", o.inputFile, "JSON list of timed input actions")->check(CLI::ExistingFile);
    cli.add_option("--trace", o.traceFile, "Write every class-wide event as a JSON line to FILE (- for stdout)");
    cli.add_option("--dump-state", o.dumpStateFile, "Write the state at exit as JSON to FILE (- for stdout)");
    cli.add_option("--screenshot", o.screenshotFile, "Write the last frame as a PNG (FILE.png)");
    cli.add_option("--seed", o.seed,
                   "Seed of the random source (default: " + std::to_string(kFixedDtSeed) +
                       " with --fixed-dt, else a new one each run)");
    std::string window;
    cli.add_option("--window", window, "Window size WxH");
    cli.add_option("--safe-area", o.safeArea, "Safe-area insets L,T,R,B in pixels");
    const auto adFills = Engine::HouseAdFillNames();
    cli.add_option(
           "--ads", o.ads,
           fmt::format("How the house ads answer: fill, nofill (no ad to serve), fail (requests fail) or slow (ads "
                       "load after {:g} s)",
                       Engine::HouseAdSettings{}.slowLoadSeconds))
        ->check(CLI::IsMember(std::vector<std::string>(adFills.begin(), adFills.end())));
    cli.add_flag("--verbose", o.verbose, "Log information lines too");
    cli.add_flag("--count-allocations", o.countAllocations,
                 "At exit, print the heap allocations of the run's frames and of its last second (and add them to "
                 "--dump-state)");
    cli.add_flag(
        "--render-stats", o.renderStats,
        "At exit, print draw calls, GL state changes and drawing CPU time per frame over the last second (and add them "
        "to --dump-state); a headless run draws offscreen for it");
    cli.add_option("--assets", o.assetsDir,
                   "Assets folder (default: $VELMORA_ASSETS, else ../share/velmora/assets beside an installed program, "
                   "else the source tree's assets/)");
    auto* checkLevel =
        cli.add_option("--check-level", checkLevels,
                       "Check level scenes (names from the scene list or .json files; none: every level) and exit")
            ->expected(0, CLI::detail::expected_max_vector_size);
    std::string autoplay;
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay, "The game plays itself; stop after WINS levels won (default: play on)")
            ->expected(0, 1)
            ->type_name("[WINS]");
    cli.add_flag("--save-every-frame", o.saveEveryFrame,
                 "Write the save file after every frame, as a focus loss does (for save trials)");
    cli.add_option("--record", o.recordFile,
                   "Write what the player does (touches, keys, focus, each frame's time step) as an --input script");
    // The conversions below stay inside the try because their ValidationError is a ParseError and
    // must reach the same handler.
    try {
        cli.parse(argc, argv);
        // Given without scenes, the option still reads one empty value.
        std::erase(checkLevels, std::string());
        // count() tells an absent option from one given without scenes: the first leaves
        // checkLevels unset, the second sets it to an empty list, and both lists look the same
        // here.
        if (checkLevel->count() > 0) o.checkLevels = checkLevels;
        if (autoplayOption->count() > 0) o.autoplay = ParseWins(autoplay);
        o.windowSizeGiven = !window.empty();
        if (o.windowSizeGiven) {
            char x = 0;
            std::istringstream in(window);
            // For "540x960" this reads 540, then 'x', then 960, and must then be at the end, so
            // "540x960px" and "540X960" are both refused. The fields are written before the range
            // is tested, so a refused size can remain in them.
            if (!(in >> o.windowWidth >> x >> o.windowHeight) || x != 'x' || !in.eof() || o.windowWidth < 64 ||
                o.windowHeight < 64 || o.windowWidth > 8192 || o.windowHeight > 8192)
                throw CLI::ValidationError("--window", "expected WxH with sides from 64 to 8192, got '" + window + "'");
        }
        // Runs last because it compares options with each other and needs all of them read.
        CheckTogether(o);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // The library throws for --help too. exit() writes help to the first stream with status 0
        // and errors to the second with a nonzero status; string streams catch both, so nothing is
        // printed from here.
        exitCode = cli.exit(e, out, err);
        message = out.str() + err.str();
        return false;
    }
    return true;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    std::string message;
    int exitCode = 0;
    if (ParseOptions(argc, argv, options, message, exitCode)) return std::nullopt;
    // Status 0 with a message means help was asked for, which belongs on standard output.
    std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
    return exitCode;
}

}  // namespace App
