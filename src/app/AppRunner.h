#pragma once
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

namespace App {

// Starts the platform, loads the first scene and runs frames until the frame limit, a quit request
// or a load error; `exited` then gets the process exit status. On the desktop this returns after the
// run; in a browser page it returns once the frames are handed to the page's frame callback.
void Start(const AppOptions& options, std::function<void(int)> exited);

// Start, waiting for the end of the run (the desktop). Returns the process exit status.
int Run(const AppOptions& options);

// The --dump-state record of the frame just run; empty when no run is going on.
std::optional<nlohmann::json> RunningStateDump();

// Runs up to `count` frames of the run going on at once, outside the platform's frame loop (the
// browser benchmark's timing); returns how many ran.
int RunFramesNow(int count);

}  // namespace App
