/*
 * Picks the guard to attack, starts the dash and deals the damage when it ends. While enabled,
 * each physics step looks for the nearest guard in front that no obstacle hides. DoDashTowards
 * then announces the target, and PlayerMovement's OnDashFinished brings control back for the hit.
 * isDashing spans that gap: it blocks a second search and marks the finish as belonging to this
 * component.
 */
#include "game/player/PlayerAttackComponent.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeQuery.h"
#include "game/animation/AnimationScript.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyTuning.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace {
// A guard whose local forward coordinate is below this stands beside or behind the creature.
constexpr float kMinForward = 0.05f;
// Knee height: low cover blocks a dash as a wall does.
constexpr float kLineHeight = 0.5f;
}  // namespace

void PlayerAttackComponent::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "enemyLayer", enemyLayer);
    Engine::Field(v, "obstacleLayer", obstacleLayer);
    Engine::Field(v, "animationScript", animationScript);
}

void PlayerAttackComponent::Awake() {
    // Cooldown and radius are read once here, whereas the damage is looked up at each hit.
    attackCd = Game::Core::CooldownUnscaled(EnemyTuning(&GlobalSettings::PlayerAttackCooldown));
    radius = EnemyTuning(&GlobalSettings::PlayerAttackRadius);
    if (enemyLayer < 0 || enemyLayer >= Engine::kLayerCount)
        Engine::Log::Error(
            "PlayerAttackComponent on '{}': field 'enemyLayer' is {}, not a layer from 0 to 31; no guard is attacked",
            gameObject().Path(), enemyLayer);
    if (obstacleLayer < -1 || obstacleLayer >= Engine::kLayerCount) {
        Engine::Log::Error(
            "PlayerAttackComponent on '{}': field 'obstacleLayer' is {}, not a layer from 0 to 31 (or -1 for "
            "none); guards behind walls are dashed at",
            gameObject().Path(), obstacleLayer);
        // With -1 the search uses an empty mask, so a bad layer number never reaches LayerBit. The
        // enemy layer is left as it is, because FixedUpdate checks its range itself.
        obstacleLayer = -1;
    }
    PlayerController::OnPlayerFreeze.Add(this, &PlayerAttackComponent::OnPlayerFreeze);
    PlayerController::OnPlayerUnfreeze.Add(this, &PlayerAttackComponent::OnPlayerUnfreeze);
    PlayerController::OnSlowMoStart.Add(this, &PlayerAttackComponent::OnSlowMoStart);
    PlayerController::OnSlowMoStop.Add(this, &PlayerAttackComponent::OnSlowMoStop);
    PlayerMovement::OnDashFinished.Add(this, &PlayerAttackComponent::OnDashFinished);
    // No search runs until an unfreeze arrives while the joystick is touched.
    SetEnabled(false);
}

void PlayerAttackComponent::OnPlayerUnfreeze() {
    if (PlayerController::IsJoystickTouchDown()) SetEnabled(true);
}

void PlayerAttackComponent::FixedUpdate() {
    if (!attackCd.IsElapsed() || isDashing || enemyLayer < 0 || enemyLayer >= Engine::kLayerCount) return;
    const Engine::Transform& t = transform();
    const int obstacles = obstacleLayer >= 0 ? Engine::LayerBit(obstacleLayer) : 0;
    const int found = Engine::Physics::OverlapSphereNonAlloc(
        t.position(), radius, candidates, Engine::LayerBit(enemyLayer), Engine::QueryTriggerInteraction::Ignore);
    Engine::Transform* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < found; ++i) {
        Engine::Transform& candidate = candidates[i]->transform();
        // In the creature's own frame z points forward, so a guard at local (1, 0, 0.02) is passed
        // over although it is near: 0.02 is below 0.05. The cheap test comes first and spares such
        // guards the raycast.
        const Engine::Vector3 local = t.InverseTransformPoint(candidate.position());
        if (local.z < kMinForward || ObstacleBetween(t.position(), candidate.position(), obstacles)) continue;
        // On equal distance the later collider wins.
        if (const float distance = glm::length(local); distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = &candidate;
        }
    }
    if (nearest) DoDashTowards(*nearest);
}

// Height is dropped, so the ray runs level: a guard offset by (3, 1, 4) gives a length of 5 and
// the direction (0.6, 0, 0.8). The length test must precede the division, which would fail for two
// points at the same spot.
bool PlayerAttackComponent::ObstacleBetween(const Engine::Vector3& from, const Engine::Vector3& to, int layerMask) {
    Engine::Vector3 line = to - from;
    line.y = 0;
    const float length = glm::length(line);
    Engine::RaycastHit hit;
    return layerMask != 0 && length > 1e-4f &&
           Engine::ShapeQuery::Raycast(from + Engine::Vector3(0, kLineHeight, 0), line / length, hit, length, layerMask,
                                       Engine::QueryTriggerInteraction::Ignore);
}

void PlayerAttackComponent::DoDashTowards(Engine::Transform& enemy) {
    // Target and flag are set before the announcement, so a dash that finishes within that call is
    // still recognised as this component's own.
    currentDashTarget = &enemy;
    isDashing = true;
    if (PlayerAnimationScript* animation = animationScript.Get()) animation->PlayPunchAnim();
    OnDashStarted.Invoke(enemy);
}

void PlayerAttackComponent::OnDashFinished(bool success) {
    // Only the end of a dash this component started deals damage.
    if (!isDashing) return;
    isDashing = false;
    // The target may have gone during the dash; then, as after an unsuccessful dash, neither
    // damage nor the attack event follows.
    Engine::Transform* target = currentDashTarget.Get();
    if (!target || !success) return;
    if (BaseEnemy* enemy = target->gameObject().GetComponent<BaseEnemy>())
        enemy->healthComponent().Hit(EnemyTuning(&GlobalSettings::PlayerDamage));
    // Raised after the hit, so listeners see the guard's health already reduced. It is raised even
    // when the target carries no BaseEnemy.
    OnAttackPerformed.Invoke();
    currentDashTarget.Reset();
}
