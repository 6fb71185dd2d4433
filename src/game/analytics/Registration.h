#pragma once

namespace Game {

// Registers the progression analytics component by name for data files.
void RegisterAnalyticsTypes();

}  // namespace Game
