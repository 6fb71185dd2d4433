#pragma once

namespace Game {

// Registers the creature's components and the character animation drivers by name for data files.
void RegisterPlayerTypes();

}  // namespace Game
