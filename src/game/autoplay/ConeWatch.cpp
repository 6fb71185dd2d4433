#include "game/autoplay/ConeWatch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeQuery.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/model/SavedUpgradeValue.h"

namespace Game::Autoplay {
namespace {
using Engine::Vector3;

constexpr float kRadToDeg = 57.29578f;
constexpr float kAngleMargin = 12;  // degrees beyond the cone's edge that still count as inside
constexpr float kDistanceMargin = 0.6f;
constexpr float kClosed = 0.1f;     // a sector narrower than this sees nothing
constexpr float kGuardWalk = 3.2f;  // the fastest a guard runs, m/s of game time

// The width of a blinking sector at phase `a` of its cycle (0..1), as a fraction of its full width:
// closing, shut, opening, then open.
float OpenFraction(float a, float closing, float shut) {
    if (a < closing) return 1 - a / closing;
    if (a < closing + shut) return 0;
    if (a < 2 * closing + shut) return (a - closing - shut) / closing;
    return 1;
}
}  // namespace

float ConeWatch::WidestFov(const VisionSector& sector, float window) {
    const GlobalSettings* settings = GameManager::Settings();
    if (!settings) return sector.currentFov();
    const float period =
        settings->BlinkingCycleTime * SavedUpgradeValue(*settings, MirkUpgradeTypes::Intimidation).value_or(0.f);
    if (!(period > 0) || window >= period) return std::max(sector.currentFov(), period > 0 ? sector.maxFov : 0.f);
    const float e = settings->OpenCloseEyesTime, c = settings->ClosedEyesDuration;
    const float from = std::fmod(Engine::Time::time() + sector.blinkingCycleOffset(), period) / period;
    const float to = from + window / period;
    // The width is piecewise linear in the phase: its widest is at an end of the stretch or at the
    // start of a cycle, where the eyes are wide open.
    if (to >= 1) return sector.maxFov;
    return sector.maxFov * std::max(OpenFraction(from, e, c), OpenFraction(to, e, c));
}

bool ConeWatch::Threatened(const Vector3& spot, float radius, float window) const {
    if (!guards_) return false;
    for (const BaseEnemy* guard : *guards_) {
        if (guard->IsDead()) continue;
        const EnemyView* view = guard->enemyView.Get();
        const VisionSector* sector = view ? view->VisionSector() : nullptr;
        // A standing guard neither walks nor turns until it sees the creature.
        const float walk = guard->currentBehavior == EnemyBehaviors::Guard ? 0.f : kGuardWalk;
        if (sector && sector->isActiveAndEnabled() && Sees(*sector, spot, radius, window, walk)) return true;
    }
    return false;
}

bool ConeWatch::Sees(const VisionSector& sector, const Vector3& spot, float radius, float window, float walk) const {
    const float fov = WidestFov(sector, window);
    if (fov < kClosed) return false;
    const Engine::Transform& t = sector.transform();
    const Vector3 origin = t.position();
    Vector3 toSpot = spot - origin;
    toSpot.y = 0;
    const float distance = glm::length(toSpot);
    // A walking guard may get nearer or turn a little in the window.
    const float slack = kDistanceMargin + walk * window;
    if (distance > sector.viewDistance + radius + slack) return false;
    if (distance < radius + slack) return true;
    Vector3 forward = t.forward();
    forward.y = 0;
    if (glm::length(forward) < 1e-4f) return false;
    forward = glm::normalize(forward);
    const Vector3 along = toSpot / distance;
    const float angle = std::acos(std::clamp(glm::dot(forward, along), -1.f, 1.f)) * kRadToDeg;
    const float edge = fov / 2 + kAngleMargin + std::asin(std::min(1.f, (radius + slack) / distance)) * kRadToDeg;
    if (angle > edge) return false;
    // Seen unless a wall hides the middle and both sides of the body.
    const int walls = Engine::LayerBit(sector.EnvironmentLayer);
    const Vector3 side = Vector3(-along.z, 0, along.x) * radius;
    for (const Vector3& offset : {Vector3(0), side, -side}) {
        Vector3 ray = spot + offset - origin;
        ray.y = 0;
        const float length = glm::length(ray);
        Engine::RaycastHit hit;
        if (length < 1e-4f || !Engine::ShapeQuery::Raycast(origin, ray / length, hit, length, walls)) return true;
    }
    return false;
}

}  // namespace Game::Autoplay
