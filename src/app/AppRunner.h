#pragma once
#include "app/AppOptions.h"

namespace App {

// Starts the platform, loads the first scene and runs frames until the frame limit, a quit request
// or a load error. Returns the process exit status.
int Run(const AppOptions& options);

}  // namespace App
