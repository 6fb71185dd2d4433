#pragma once
#include <vector>

#include "engine/core/Math.h"

class BaseEnemy;
class VisionSector;

namespace Game::Autoplay {

// What a player reads off the screen about the guards' cones: where each one points, how wide it is
// now, and when it blinks next. It answers whether a spot would be seen within a stretch of game time.
class ConeWatch {
public:
    // The guards of the level; dead ones are skipped as they fall.
    void Watch(const std::vector<BaseEnemy*>& guards) { guards_ = &guards; }
    // True when some live guard's cone may cover a body of `radius` at `spot` at any moment of the
    // next `window` seconds of game time.
    bool Threatened(const Engine::Vector3& spot, float radius, float window) const;
    // The widest a sector opens in the next `window` seconds of game time, in degrees.
    static float WidestFov(const VisionSector& sector, float window);

private:
    // `walk`: how fast the guard may move, m/s of game time.
    bool Sees(const VisionSector& sector, const Engine::Vector3& spot, float radius, float window, float walk) const;

    const std::vector<BaseEnemy*>* guards_ = nullptr;
};

}  // namespace Game::Autoplay
