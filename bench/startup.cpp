// Cold starts of the game binary, offscreen (a real GL context): process start to the end of the
// splash's first frame, and to the first frame that draws the menu (behind the fade). Real time adds
// the splash's 1 s and the fade's 0.5 s to the second; stepped time (--fixed-dt) skips both here.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from spawning the game to its exit after `frames` stepped frames; negative on a failed run.
double RunGame(int frames) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora_startup_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> args{VELMORA_BINARY, "--headless",
                                  "--fixed-dt",   "0.02",
                                  "--frames",     std::to_string(frames),
                                  "--screenshot", (dir / "frame.png").string(),
                                  "--data-dir",   dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(dir);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void ColdStart(benchmark::State& state, int frames) {
    for (auto _ : state) {
        const double seconds = RunGame(frames);
        if (seconds < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Frame 1 draws the splash; frame 78 is the first with the menu loaded.
void BM_ColdStartToFirstSplashFrame(benchmark::State& state) { ColdStart(state, 1); }
void BM_ColdStartToFirstMenuFrame(benchmark::State& state) { ColdStart(state, 78); }

}  // namespace

BENCHMARK(BM_ColdStartToFirstSplashFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColdStartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
