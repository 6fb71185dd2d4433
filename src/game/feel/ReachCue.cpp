/*
 * Redraws one mesh of floor arcs each frame from the guards near the creature. Start collects the
 * guards, the attack's reach and its obstacle mask; LateUpdate asks Classify how a guard is marked
 * and turns the answer into an arc through AddArc. The arcs of a frame share the FloorArcs buffers
 * and go up to the mesh together, in world coordinates.
 */
#include "game/feel/ReachCue.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyTuning.h"
#include "game/enemies/VisionSector.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"

namespace Game::Feel {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFloorHeight = 0.04f;

// The turn of a flat direction, anticlockwise from +x seen from above (x right, z away).
float Heading(const Engine::Vector3& d) { return std::atan2(d.z, d.x); }
}  // namespace

void ReachCue::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "rings", rings);
    Engine::Field(v, "showDistance", showDistance);
    Engine::Field(v, "ringRadius", ringRadius);
    Engine::Field(v, "ringWidth", ringWidth);
    Engine::Field(v, "hintColor", hintColor);
    Engine::Field(v, "readyColor", readyColor);
    Engine::Field(v, "blockedColor", blockedColor);
    Engine::Field(v, "pulse", pulse);
}

void ReachCue::Awake() {
    if (Engine::MeshFilter* filter = rings.Get()) filter->SetSharedMesh(&mesh_);
    // The most it ever draws, once: a full ring under every guard, so the buffers never grow in play.
    for (int i = 0; i < kMaxGuards; ++i) AddArc({0, 0, 0}, 0, 2 * kPi, hintColor);
    arcs_.Upload(mesh_);
}

// The filter was given the address of a mesh that is a member here, so it must let go before this
// component ends.
void ReachCue::OnDestroy() {
    if (Engine::MeshFilter* filter = rings.Get()) filter->SetSharedMesh(nullptr);
}

void ReachCue::Start() {
    Core::GatherInActiveScene(guards_);
    reach_ = EnemyTuning(&GlobalSettings::PlayerAttackRadius);
    if (const PlayerController* creature = PlayerController::Instance())
        if (const auto* attack = creature->gameObject().GetComponentInChildren<PlayerAttackComponent>())
            obstacles_ = attack->obstacleLayer >= 0 ? Engine::LayerBit(attack->obstacleLayer) : 0;
}

bool ReachCue::Classify(const BaseEnemy& guard, const Engine::Vector3& creature, Look& look) const {
    if (guard.IsDead()) return false;
    const Engine::Vector3 at = guard.transform().position();
    Engine::Vector3 toCreature = creature - at;
    toCreature.y = 0;
    const float distance = glm::length(toCreature);
    if (distance > showDistance) return false;
    const Engine::Vector3 facing = guard.transform().forward();
    // Behind means the whole half plane at the guard's back: facing +z with the creature 1 m
    // towards -z gives a dot of -1, while exactly at its side gives 0 and does not count.
    const bool behind = glm::dot(facing, toCreature) < 0;
    const ::VisionSector* cone = guard.enemyView ? guard.enemyView->VisionSector() : nullptr;
    // A cone that holds the creature is tested first, so it wins even over a creature at the
    // guard's back and within reach.
    if (cone && cone->isPlayerInSector())
        look = Look::Blocked;
    else if (behind && distance <= reach_ && !PlayerAttackComponent::ObstacleBetween(creature, at, obstacles_))
        look = Look::Ready;
    else
        look = Look::Hint;
    return true;
}

void ReachCue::LateUpdate() {
    arcs_.Begin();
    // The mesh is laid out in world space.
    transform().SetPositionAndRotation({0, 0, 0}, Engine::kIdentity);
    const PlayerController* creature = PlayerController::Instance();
    int drawn = 0;
    for (const BaseEnemy* guard : guards_) {
        Look look;
        // Classify comes last, so look is read only after a true return has set it, and the cap
        // counts marked guards, not those passed over.
        if (!creature || drawn >= kMaxGuards || !Classify(*guard, creature->transform().position(), look)) continue;
        ++drawn;
        const Engine::Vector3 at = guard->transform().position();
        const float back = Heading(-guard->transform().forward());
        Engine::Color colour = hintColor;
        if (look == Look::Ready) {
            AddArc(at, 0, 2 * kPi, readyColor);
            continue;
        }
        if (look == Look::Blocked) {
            colour = blockedColor;
            // The factor swings between 0.1 and 1, so the half ring dims without vanishing.
            colour.a *= 0.55f + 0.45f * std::sin(2 * kPi * pulse * Engine::Time::unscaledTime());
        } else {
            // Fainter the farther the creature.
            const float near = 1 - glm::length(creature->transform().position() - at) / std::max(showDistance, 1e-3f);
            // With showDistance 4, a creature up to 1.5 m away gives full strength; at 3 m near is
            // 0.25 and the factor 0.4.
            colour.a *= std::clamp(near * 1.6f, 0.f, 1.f);
        }
        // Starting a quarter turn before the back's heading centres the half ring on it.
        AddArc(at, back - kPi / 2, kPi, colour);
    }
    // Uploaded even when nothing was added, which clears the last frame's rings.
    arcs_.Upload(mesh_);
}

void ReachCue::AddArc(const Engine::Vector3& at, float fromAngle, float span, const Engine::Color& colour) {
    const int segments = span > kPi ? 2 * kSegments : kSegments;
    arcs_.Add({at.x, kFloorHeight, at.z}, fromAngle, span, std::max(ringRadius - ringWidth, 0.f), ringRadius, segments,
              colour);
}

}  // namespace Game::Feel
