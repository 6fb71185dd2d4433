#pragma once

namespace Game {

// The cues that make play readable: the cones' looks, the mark over a seen creature, the slow-motion glow.
void RegisterFeelTypes();

}  // namespace Game
