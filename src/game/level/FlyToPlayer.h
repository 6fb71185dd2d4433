#pragma once
#include <array>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

// The flight of a pickup to the creature, timed by T (PickUpKillRewardTime): after 0.35 T the things
// cover 80 % of the way to 1 m above the creature over 0.3 T of game time, and vanish on the way in.
class FlyToPlayer {
public:
    static constexpr size_t kMaxThings = 12;

protected:
    virtual ~FlyToPlayer() = default;

    // Remembers where each thing starts and starts the flight; the tween ends with `owner`.
    Engine::Tween Fly(const Engine::Object& owner, float T);

    virtual size_t ThingCount() const = 0;
    virtual Engine::Vector3 ThingPosition(size_t i) const = 0;
    virtual void PlaceThing(size_t i, const Engine::Vector3& position) = 0;
    // Shrink the meshes to nothing over `duration` and play the sparkles.
    virtual void Vanish(float duration) = 0;
    virtual void Landed() = 0;

private:
    void Progress(float p);

    std::array<Engine::Vector3, kMaxThings> starts{};
    float time = 0;
    bool vanished = false;
};
