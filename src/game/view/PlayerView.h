#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/MirkUpgradeTypes.h"

// The creature's looks: speed trails while it dashes, a pulse of its shadow colour when an upgrade is
// bought, a burst into physical pieces at death, and on a revive the pieces gathered back into the
// intact creature, which grows back from nothing.
class PlayerView final : public Engine::Component {
    VELMORA_COMPONENT(PlayerView)
public:
    static constexpr const char* colId = "_SColor";

    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;
    float fractureForce = 5;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodyParts;  // inactive while the creature is whole
    Engine::Ref<Engine::GameObject> skinnedMesh;
    std::vector<Engine::Ref<Engine::ParticleSystem>> bloodFxs;
    std::vector<Engine::Ref<Engine::ParticleSystem>> dustFxs;
    Engine::Ref<Engine::MeshRenderer> renderer;  // its own material carries the pulsing shadow colour
    float upgradeAnimationLength = 0.7f;
    Engine::Color upgradeShadowColor{1, 1, 1, 1};

    // Listener of PlayerAttackComponent.OnDashStarted.
    void OnDashStarted(Engine::Transform& target);
    void EnableTrails(bool enable);
    // The running upgrade pulse; inert once it has finished.
    Engine::Tween UpgradePulse() const { return upgradeAnimTween; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnDashFinished(bool targetReached);
    void OnUpgrade(int price, MirkUpgradeTypes upgradeType);
    void OnDeath();
    void SwapToFracturedMesh();
    void OnRevive();
    Engine::Routine GatherPieces();
    void SetShadowColor(float progress);

    std::vector<Engine::Vector3> defaultBodypartPositions;
    std::vector<Engine::Quaternion> defaultBodypartRotations;
    Engine::Vector3 defaultBodyPartScale{1, 1, 1};
    Engine::Tween upgradeAnimTween;
    Engine::Tween shrinkTween;
    Engine::Color defaultShadowColor{1, 1, 1, 1};
};
