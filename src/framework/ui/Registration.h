#pragma once

namespace Game {

// Registers the canvas manager, canvases, popups and canvas transitions by name for data files.
void RegisterUIFrameworkTypes();

}  // namespace Game
