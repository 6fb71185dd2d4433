#pragma once

namespace Game {

// The creature's looks.
void RegisterPlayerViewTypes();

}  // namespace Game
