#pragma once

namespace Game {

// Registers the currency wallet, its settings asset, cost buttons and balance displays by name.
void RegisterWalletTypes();

}  // namespace Game
