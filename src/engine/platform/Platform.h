#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Window.h"

namespace Engine {

// Registers the platform's component and asset types (AudioSource, AudioClip).
void RegisterPlatformTypes();

struct PlatformOptions {
    WindowOptions window;
    std::string dataDir;                  // empty: the default data folder
    std::string inputScript;              // a --input file, played against real time
    std::optional<std::string> safeArea;  // "L,T,R,B" in pixels
    bool audio = true;                    // open an SDL audio device (not in headless runs)
};

// The app's entry to the platform: a window (or a virtual screen), input, audio, files.
// Once started, each Runtime::Frame polls events, plays the input script, rebuilds input and
// advances audio first, and presents and paces the frame last.
class Platform {
public:
    static bool Start(const PlatformOptions& options, std::string& error);
    // Delivers a focus loss if the app still has focus, saves preferences, closes everything.
    // Call before Runtime::Shutdown.
    static void Shutdown();

    // Calls `frame` once per frame until it returns false, then `finished`. The desktop loops here
    // until then; a browser page returns at once and calls `frame` from its frame callback.
    static void RunFrames(std::function<bool()> frame, std::function<void()> finished);
    // Waits for the time given; in a browser page the frame callback paces, so it returns at once.
    static void SleepUntil(std::chrono::steady_clock::time_point time);
};

}  // namespace Engine
