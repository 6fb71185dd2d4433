#include "game/enemies/states/ShootingBehavior.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kTurnRate = 10;  // share of the remaining turn per second

// Normalised linear interpolation along the shorter way.
Engine::Quaternion Nlerp(const Engine::Quaternion& from, Engine::Quaternion to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}
}  // namespace

void ShootingBehavior::StartBehavior() {
    if (AnimationScript* animation = behaviorData.AnimationScript.Get()) animation->SetIsAiming(true);
    if (PlayerController* player = PlayerController::Instance()) target = &player->transform();
    behaviorData.AttackCd.Reset();  // the first shot one period after the start
}

// No arrival check: the guard does not walk while it shoots.
void ShootingBehavior::UpdateBehavior() {
    if (const Engine::Transform* player = target.Get()) {
        const Engine::Vector3 direction = Engine::SafeNormalize(player->position() - T().position());
        // The whole guard turns, pitch included; with the player on top of it there is no way to face.
        if (direction != Engine::Vec3::zero) {
            const float t = Engine::Clamp01(Engine::Time::deltaTime() * kTurnRate);
            T().SetRotation(Nlerp(T().rotation(), Engine::LookRotation(direction, Engine::Vec3::up), t));
        }
    }
    if (!behaviorData.AttackCd.IsElapsed()) return;
    behaviorData.AttackCd.Reset();
    if (BaseWeapon* weapon = behaviorData.Weapon.Get()) weapon->Shoot();
}

void ShootingBehavior::OnFinishBehavior() {
    if (AnimationScript* animation = behaviorData.AnimationScript.Get()) animation->SetIsAiming(false);
}
