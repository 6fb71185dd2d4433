/*
 * Switches the creature between its intact mesh and a set of physical pieces, and drives its
 * trails and shadow colour. Awake records how the pieces rest and subscribes to the dash, death,
 * revive and upgrade events, which then start everything else. OnDeath swaps the mesh for the
 * pieces and blasts them apart; OnRevive runs GatherPieces, which puts them back exactly as Awake
 * found them, ready for the next death.
 */
#include "game/view/PlayerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "game/money/UpgradeButton.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/state/GameChannels.h"

namespace {
constexpr float kFractureRadius = 2;
constexpr float kFractureUpwardsModifier = 0.1f;
constexpr float kGatherSeconds = 0.25f;

// Up to the middle and back down again.
float Pulse(float p) { return p < 0.5f ? 2 * p : 2 * (1 - p); }

void PlayAll(const std::vector<Engine::Ref<Engine::ParticleSystem>>& effects) {
    for (const auto& fx : effects)
        if (Engine::ParticleSystem* p = fx.Get()) p->Play();
}
}  // namespace

void PlayerView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "trails", trails);
    Engine::Field(v, "fractureForce", fractureForce);
    Engine::Field(v, "bodyParts", bodyParts);
    Engine::Field(v, "skinnedMesh", skinnedMesh);
    Engine::Field(v, "bloodFxs", bloodFxs);
    Engine::Field(v, "dustFxs", dustFxs);
    Engine::Field(v, "renderer", renderer);
    Engine::Field(v, "upgradeAnimationLength", upgradeAnimationLength);
    Engine::Field(v, "upgradeShadowColor", upgradeShadowColor);
}

void PlayerView::Awake() {
    if (!skinnedMesh)
        Engine::Log::Error("PlayerView on '{}': field 'skinnedMesh' names no object", gameObject().Path());
    if (!renderer) Engine::Log::Error("PlayerView on '{}': field 'renderer' names no renderer", gameObject().Path());
    // Reported before the empty entries are erased, so that the index in the message matches the
    // list as it was set up.
    for (size_t i = 0; i < bodyParts.size(); ++i)
        if (!bodyParts[i])
            Engine::Log::Error("PlayerView on '{}': bodyParts[{}] names no rigid body", gameObject().Path(), i);
    // Erased before the defaults are recorded: bodyParts and the two default lists must keep the
    // same length and order, since GatherPieces matches them by index.
    std::erase_if(bodyParts, [](const Engine::Ref<Engine::Rigidbody>& part) { return !part; });
    // One scale serves all the pieces: the first one's is taken here and given to every piece on a
    // revive.
    if (!bodyParts.empty()) defaultBodyPartScale = bodyParts.front()->transform().localScale();
    for (const auto& part : bodyParts) {
        defaultBodypartPositions.push_back(part->transform().localPosition());
        defaultBodypartRotations.push_back(part->transform().localRotation());
    }
    PlayerAttackComponent::OnDashStarted.Add(this, &PlayerView::OnDashStarted);
    PlayerMovement::OnDashFinished.Add(this, &PlayerView::OnDashFinished);
    PlayerController::OnDeath.Add(this, &PlayerView::OnDeath);
    GameManagerChannels::OnRevive.Add(this, &PlayerView::OnRevive);
    UpgradeButton::OnUpgradeBought.Add(this, &PlayerView::OnUpgrade);
    // Read before any pulse has touched the material, so this is the resting colour each pulse
    // starts from and returns to.
    if (Engine::MeshRenderer* r = renderer.Get()) defaultShadowColor = r->material().GetColor(colId);
}

void PlayerView::OnDashStarted(Engine::Transform&) { EnableTrails(true); }

void PlayerView::OnDashFinished(bool) { EnableTrails(false); }

void PlayerView::EnableTrails(bool enable) {
    // Only the emission is switched; the trail components themselves stay enabled.
    for (const auto& trail : trails)
        if (Engine::TrailRenderer* t = trail.Get()) t->emitting = enable;
}

void PlayerView::OnUpgrade(int, MirkUpgradeTypes) {
    // A second purchase mid-pulse folds the pulse back onto its rising half instead of restarting it.
    if (upgradeAnimTween.IsPlaying()) {
        upgradeAnimTween.Goto(Pulse(upgradeAnimTween.Elapsed()), true);
        return;
    }
    // Progress runs straight from 0 to 1, and SetShadowColor folds it into there and back: 0.25
    // and 0.75 both give half the blend, 0.5 the full upgrade colour, and 1 the resting colour
    // again, so nothing has to be restored at the end.
    upgradeAnimTween = Engine::Tweens::To<float>(this, 0.f, 1.f, upgradeAnimationLength,
                                                 [this](const float& p) { SetShadowColor(p); });
}

void PlayerView::SetShadowColor(float progress) {
    if (Engine::MeshRenderer* r = renderer.Get())
        r->material().SetColor(
            colId, Engine::Color::Lerp(defaultShadowColor, upgradeShadowColor, Engine::Clamp01(Pulse(progress))));
}

void PlayerView::OnDeath() {
    PlayAll(bloodFxs);
    PlayAll(dustFxs);
    SwapToFracturedMesh();
}

void PlayerView::SwapToFracturedMesh() {
    if (Engine::GameObject* mesh = skinnedMesh.Get()) mesh->SetActive(false);
    const Engine::Transform& t = transform();
    // The blast centre lies one unit above and one ahead of the creature's position, so the pieces
    // are pushed away from that point rather than evenly outwards from the body.
    const Engine::Vector3 origin = t.position() + t.up() + t.forward();
    for (const auto& part : bodyParts) {
        Engine::Rigidbody* body = part.Get();
        if (!body) continue;
        // The piece is woken and made dynamic before the force is applied; an inactive or
        // kinematic body would not take it. VelocityChange leaves mass out, so heavy and light
        // pieces get the same kick.
        body->gameObject().SetActive(true);
        body->SetKinematic(false);
        body->AddExplosionForce(fractureForce, origin, kFractureRadius, kFractureUpwardsModifier,
                                Engine::ForceMode::VelocityChange);
    }
}

void PlayerView::OnRevive() { StartRoutine(GatherPieces()); }

Engine::Routine PlayerView::GatherPieces() {
    // Physics lets go of the pieces first, so they shrink where they lie instead of falling on
    // while they are scaled.
    for (const auto& part : bodyParts)
        if (Engine::Rigidbody* body = part.Get()) body->SetKinematic(true);
    shrinkTween = Engine::Tweens::To<float>(this, 1.f, 0.f, kGatherSeconds, [this](const float& s) {
        for (const auto& part : bodyParts)
            if (Engine::Rigidbody* body = part.Get()) body->transform().SetLocalScale(defaultBodyPartScale * s);
    });
    // Waits in real time, so the revive goes on even if game time is slowed or stopped.
    co_await Engine::WaitForSecondsRealtime{kGatherSeconds};
    // Killed before the scales are restored, or a late step of the tween could shrink the pieces
    // again.
    shrinkTween.Kill();
    for (size_t i = 0; i < bodyParts.size(); ++i) {
        Engine::Rigidbody* body = bodyParts[i].Get();
        // A piece that has gone since Awake is skipped, not erased; erasing it would shift the
        // later pieces against their recorded positions and rotations.
        if (!body) continue;
        body->gameObject().SetActive(false);
        Engine::Transform& piece = body->transform();
        piece.SetLocalScale(defaultBodyPartScale);
        piece.SetLocalPosition(defaultBodypartPositions[i]);
        piece.SetLocalRotation(defaultBodypartRotations[i]);
    }
    if (Engine::GameObject* mesh = skinnedMesh.Get()) mesh->SetActive(true);
    Engine::Transform& t = transform();
    // The full size has to be read before the scale is set to zero, as it is the target the
    // creature grows back to. The mesh is switched on in the same step, so it does not show at
    // full size first.
    const Engine::Vector3 fullSize = t.localScale();
    t.SetLocalScale(Engine::Vector3{0});
    Engine::Tweens::Scale(t, fullSize, kGatherSeconds);
    PlayAll(dustFxs);
}
