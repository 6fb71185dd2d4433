#pragma once

namespace Game {

// Registers the time manager by name for data files.
void RegisterTimeTypes();

}  // namespace Game
