#pragma once

namespace Game {

// Registers the menu canvases by name for data files.
void RegisterMenuTypes();

}  // namespace Game
