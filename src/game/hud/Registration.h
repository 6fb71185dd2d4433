#pragma once

namespace Game {
// The HUD: health bar, money and guard counters, kill streaks, pop-ups.
void RegisterHudTypes();
}  // namespace Game
