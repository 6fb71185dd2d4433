#pragma once

namespace Game::Core {

// Smooth two-dimensional gradient noise in [0, 1], 0.5 at whole-number points; the same everywhere
// for the same arguments.
float PerlinNoise(float x, float y);

}  // namespace Game::Core
