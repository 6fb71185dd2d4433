#pragma once

namespace Game {

// Registers the level flow's components, the save service and the tuning assets by name for data files.
void RegisterFlowTypes();

}  // namespace Game
