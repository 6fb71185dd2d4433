#pragma once

namespace Game {

// Registers the pool manager, scene pool lists and pool objects by name for data files.
void RegisterPoolTypes();

}  // namespace Game
