#pragma once

namespace Game {

// How a guard looks and falls: its view and its ragdoll.
void RegisterViewTypes();

}  // namespace Game
