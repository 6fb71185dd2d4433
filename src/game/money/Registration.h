#pragma once

namespace Game {

// The level's money and the upgrade purchase controls.
void RegisterMoneyTypes();

}  // namespace Game
