#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/timers/Cooldown.h"

namespace Engine {
class Collider;
}
class PlayerAnimationScript;

// Attacks on its own while the world runs in slow motion: every physics step it picks the nearest guard
// in reach in front of the creature and dashes at it; when the movement reports the target reached, the
// guard takes the player's damage. Switched off, only the search stops: a dash under way still hits.
// A guard behind a wall or cover (an obstacle on the straight line) is passed over: the dash could
// only run into it, and would start again the moment it timed out, taking the joystick from the player.
class PlayerAttackComponent final : public Engine::Component {
    VELMORA_COMPONENT(PlayerAttackComponent)
public:
    static inline Engine::Event<> OnAttackPerformed{"PlayerAttackComponent.OnAttackPerformed"};
    static inline Engine::Event<Engine::Transform&> OnDashStarted{"PlayerAttackComponent.OnDashStarted"};

    int enemyLayer = 9;
    int obstacleLayer = 10;  // walls and cover; -1 for none
    Engine::Ref<PlayerAnimationScript> animationScript;

    bool IsDashing() const { return isDashing; }
    Engine::Transform* CurrentDashTarget() const { return currentDashTarget.Get(); }
    // Whether a collider on `layerMask` (none when 0) stands on the flat line from `from` to `to` at knee
    // height, where low cover blocks a dash as a wall does.
    static bool ObstacleBetween(const Engine::Vector3& from, const Engine::Vector3& to, int layerMask);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // Colliders one search considers; the nearest are kept when more overlap.
    static constexpr int kMaxCandidates = 16;

    void OnSlowMoStart() { SetEnabled(true); }
    void OnSlowMoStop() { SetEnabled(false); }
    void OnPlayerFreeze() { SetEnabled(false); }
    void OnPlayerUnfreeze();
    void OnDashFinished(bool success);
    void DoDashTowards(Engine::Transform& enemy);

    float radius = 1;
    // Never restarted: it only holds attacks back in the first seconds of real time after start-up.
    Game::Core::CooldownUnscaled attackCd;
    bool isDashing = false;
    Engine::Ref<Engine::Transform> currentDashTarget;
    std::array<Engine::Collider*, kMaxCandidates> candidates{};
};
