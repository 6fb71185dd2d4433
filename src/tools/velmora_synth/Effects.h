#pragma once
// The game's sound effects, one recipe each. `rng` is seeded by the catalog, so a render repeats.
#include "tools/velmora_synth/Dsp.h"

namespace Synth::Effects {

Buffer Footstep(int rate, Rng& rng);
Buffer Dash(int rate, Rng& rng);
Buffer Hit(int rate, Rng& rng);
Buffer GuardDeath(int rate, Rng& rng);
Buffer BarrelBlast(int rate, Rng& rng);
Buffer Coin(int rate, Rng& rng);
Buffer Door(int rate, Rng& rng);
Buffer Button(int rate, Rng& rng);
Buffer Revive(int rate, Rng& rng);
Buffer Shot(int rate, Rng& rng);
Buffer Spotted(int rate, Rng& rng);

}  // namespace Synth::Effects
