#pragma once

namespace Game {

// Registers the safe-area manager and panel by name for data files.
void RegisterSafeAreaTypes();

}  // namespace Game
