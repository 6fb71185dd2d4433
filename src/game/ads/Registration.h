#pragma once

namespace Game {

// Registers the ad manager and its countdown pop-up by name for data files.
void RegisterAdTypes();

}  // namespace Game
