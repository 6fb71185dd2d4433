/*
 * Prepares a guard's death look when it wakes and applies it when it dies. Awake pairs each body
 * renderer with a darkened material from a cache shared by all guards; Die plays the effects,
 * switches off the cone, collider and shadow, and swaps those materials in. The ragdoll starts
 * only in PushRigidbody, so a death needs both calls.
 */
#include "game/view/EnemyView.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/ClassState.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "framework/pools/PoolManager.h"
#include "game/model/GlobalSettings.h"
#include "game/state/GameChannels.h"

void EnemyView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "shadow", shadow);
    Engine::Field(v, "dieFxPosition", dieFxPosition);
    Engine::Field(v, "ragdoll", ragdoll);
    Engine::Field(v, "visionSector", visionSector);
    Engine::Field(v, "fallenShade", fallenShade);
}

namespace {
// One darker copy of each material a guard's body wears, for the run (materials are loaded once too).
struct FallenKey {
    // The source is compared by address, not by content, so guards share a copy only if they wear
    // the same material object with the same shade.
    const Engine::Material* source;
    float shade;
    bool operator==(const FallenKey&) const = default;
};
struct FallenKeyHash {
    size_t operator()(const FallenKey& k) const {
        return std::hash<const void*>()(k.source) ^ std::hash<float>()(k.shade);
    }
};
// Owns the copies. Views hold plain pointers to them, which stay good while the map grows, since
// each material has its own allocation, but not past a clear.
std::unordered_map<FallenKey, std::unique_ptr<Engine::Material>, FallenKeyHash> fallen;
// A new run loads its materials anew.
const Engine::ClassState kFallenReset{[] { fallen.clear(); }};

Engine::Material* FallenLook(const Engine::Material& source, float shade) {
    auto& slot = fallen[{&source, shade}];
    if (!slot) {
        slot = std::make_unique<Engine::Material>(source);
        for (const char* name : {Engine::Material::kColor, Engine::Material::kShadowColor}) {
            // Both colours are scaled, so the shaded side darkens along with the lit one; alpha
            // stays. At shade 0.45 a channel of 0.8 becomes 0.36.
            const Engine::Color c = source.GetColor(name);
            slot->SetColor(name, {c.r * shade, c.g * shade, c.b * shade, c.a});
        }
    }
    return slot.get();
}
}  // namespace

void EnemyView::Awake() {
    gameObject().GetComponentsInChildren<Engine::MeshRenderer>(bodyRenderers, true);
    const Engine::Transform* cone = visionSector ? &visionSector->transform() : nullptr;
    // The cone hangs below the guard too, so its renderers are taken out before the materials are
    // made; otherwise Die would repaint it as part of the body.
    std::erase_if(bodyRenderers,
                  [cone](const Engine::MeshRenderer* r) { return cone && r->transform().IsChildOf(*cone); });
    fallenMaterials.clear();
    for (const Engine::MeshRenderer* r : bodyRenderers)
        fallenMaterials.push_back(FallenLook(r->sharedMaterial(), fallenShade));
}

void EnemyView::Darken() {
    // The two lists run in step by index, as Awake filled them.
    for (size_t i = 0; i < bodyRenderers.size(); ++i) bodyRenderers[i]->SetSharedMaterial(fallenMaterials[i]);
}

void EnemyView::Die() {
    const GlobalSettings* settings = GameManagerChannels::Settings();
    Engine::Transform* at = dieFxPosition.Get();
    // Without a marker for the effects, they appear at the guard's own position.
    if (!at) at = &transform();
    if (settings)
        if (Game::Core::PoolManager* pools = Game::Core::PoolManager::Instance())
            for (const std::string* fx : {&settings->EnemyDieFx, &settings->KillRewardFx})
                if (!fx->empty()) pools->Reuse(*fx, at->position(), at->rotation());
    if (::VisionSector* sector = visionSector.Get()) sector->Disable();
    if (auto* collider = gameObject().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    if (Engine::GameObject* blob = shadow.Get()) blob->SetActive(false);
    Darken();
}

void EnemyView::PushRigidbody(const Engine::Vector3& pushVector) {
    if (Ragdoll* body = ragdoll.Get()) {
        // Bones must be dynamic before the push, because kinematic bodies ignore forces. On later
        // pushes this only sets the same state again.
        body->EnableRagdoll(true);
        body->PushObject(pushVector);
    }
}
