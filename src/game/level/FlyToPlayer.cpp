/*
 * Moves a set of things from their remembered starts towards the creature with one tween, whose
 * progress drives placement, the vanishing and the landing call.
 */
#include "game/level/FlyToPlayer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kDelayShare = 0.35f;
constexpr float kFlightShare = 0.3f;
constexpr float kReach = 0.8f;       // share of the way covered at the end
constexpr float kVanishAt = 0.7f;    // progress at which the things start to vanish
constexpr float kAboveCreature = 1;  // metres above the creature's feet they aim at
}  // namespace

Engine::Tween FlyToPlayer::Fly(const Engine::Object& owner, float T) {
    time = T;
    vanished = false;
    for (size_t i = 0; i < std::min(ThingCount(), kMaxThings); ++i) starts[i] = ThingPosition(i);
    // For T = 2 the flight waits 0.7 s and lasts 0.6 s.
    return Engine::Tweens::To<float>(&owner, 0.f, 1.f, kFlightShare * T, [this](const float& p) { Progress(p); })
        .SetDelay(kDelayShare * T)
        .OnComplete([this] { Landed(); });
}

void FlyToPlayer::Progress(float p) {
    const PlayerController* player = PlayerController::Instance();
    // The goal is read anew at each step, so a moving creature is followed. Without a player the
    // things stay put, but still vanish and land.
    if (player) {
        const Engine::Vector3 goal = player->transform().position() + Engine::Vector3{0, kAboveCreature, 0};
        const float k = std::clamp(kReach * p, 0.f, 1.f);
        for (size_t i = 0; i < std::min(ThingCount(), kMaxThings); ++i)
            PlaceThing(i, starts[i] + k * (goal - starts[i]));
    }
    if (p > kVanishAt && !vanished) {
        vanished = true;
        // At progress 0.7 there remains 0.3 of a flight of 0.3 T, so the shrink lasts 0.09 T and
        // ends about with the flight.
        Vanish(kFlightShare * kFlightShare * time);
    }
}
