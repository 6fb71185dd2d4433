#pragma once

namespace Game {

// Registers the app start by name for data files.
void RegisterAppStartTypes();

}  // namespace Game
