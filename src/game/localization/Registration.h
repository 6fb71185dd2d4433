#pragma once

namespace Game {

// Registers Language and LocalizedLabel.
void RegisterLocalizationTypes();

}  // namespace Game
