#pragma once

namespace Game {

// Registers the routine runner and the log component by name for data files.
void RegisterHelperTypes();

}  // namespace Game
