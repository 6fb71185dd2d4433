#pragma once

namespace Game {

// Registers the load screen manager and the three kinds of load screen by name for data files.
void RegisterLoadScreenTypes();

}  // namespace Game
