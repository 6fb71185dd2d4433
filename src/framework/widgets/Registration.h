#pragma once

namespace Game {

// Registers the UI widgets by name for data files.
void RegisterWidgetTypes();

}  // namespace Game
