#pragma once
#include "app/AppOptions.h"

namespace App {

// --check-level: loads each scene headless (a throwaway data folder, no window), bakes its navmesh
// and prints every problem with the object's path. The exit status is 1 when a level has a problem.
int CheckLevels(const AppOptions& options);

}  // namespace App
