/*
 * Switches a character's bones between animation and physics. Awake gathers the bones' colliders,
 * Start applies the initial state, and EnableRagdoll later changes animator, poser, bones and
 * colliders together. The push methods only add force, so they have an effect only once the bones
 * are dynamic. INIT fills the references from the hierarchy.
 */
#include "game/view/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/CharacterPoser.h"
#include "game/animation/AnimationScript.h"

void Ragdoll::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "onlyCollideWithSelfAndEnvLayer", onlyCollideWithSelfAndEnvLayer);
    Engine::Field(v, "ragdollRbs", ragdollRbs);
    Engine::Field(v, "animationScript", animationScript);
    Engine::Field(v, "enableOnStart", enableOnStart);
    Engine::Field(v, "hips", hips);
}

void Ragdoll::Awake() {
    ragdollCols.clear();
    // Looks only at the bones' own objects, not at their children, and takes every collider found
    // there, since a bone may carry several.
    for (auto& ref : ragdollRbs)
        if (Engine::Rigidbody* bone = ref.Get())
            for (auto& component : bone->gameObject().components())
                if (auto* collider = dynamic_cast<Engine::Collider*>(component.get()))
                    ragdollCols.emplace_back(collider);
}

// Sets the state outright, so it replaces one chosen between Awake and Start.
void Ragdoll::Start() { EnableRagdoll(enableOnStart); }

bool Ragdoll::IsKinematic() const {
    Engine::Rigidbody* first = ragdollRbs.empty() ? nullptr : ragdollRbs.front().Get();
    // The first bone can speak for all because EnableRagdoll sets every bone alike. An empty first
    // reference also counts as kinematic.
    return !first || first->isKinematic();
}

void Ragdoll::EnableRagdoll(bool enable) {
    if (AnimationScript* driver = animationScript.Get())
        if (Engine::Animator* animator = driver->Animator()) {
            // Animator and physics must not both drive the bones, so the animator's state is
            // always the opposite of the ragdoll's.
            animator->SetEnabled(!enable);
            // The poser would keep writing the last pose over the bones physics now moves.
            if (auto* poser = animator->gameObject().GetComponent<Engine::CharacterPoser>()) poser->SetEnabled(!enable);
        }
    for (auto& ref : ragdollRbs)
        if (Engine::Rigidbody* bone = ref.Get()) {
            bone->SetKinematic(!enable);
            // The layer is set in both directions: bones keep it after the ragdoll is switched off
            // again.
            bone->gameObject().SetLayer(onlyCollideWithSelfAndEnvLayer);
        }
    EnableColliders(enable);
}

void Ragdoll::EnableColliders(bool enable) {
    for (auto& ref : ragdollCols)
        if (Engine::Collider* collider = ref.Get()) collider->SetEnabled(enable);
}

void Ragdoll::EnableColliderTriggers(bool active) {
    // Changes the trigger flag only; whether a collider is enabled stays with EnableColliders.
    for (auto& ref : ragdollCols)
        if (Engine::Collider* collider = ref.Get()) collider->SetTrigger(active);
}

void Ragdoll::DetectCollisions(bool active) {
    for (auto& ref : ragdollRbs)
        if (Engine::Rigidbody* bone = ref.Get()) bone->SetDetectCollisions(active);
}

void Ragdoll::PushObject(const Engine::Vector3& force) { PushObject(force, Engine::ForceMode::Impulse); }

void Ragdoll::PushObject(const Engine::Vector3& force, Engine::ForceMode forceMode) {
    for (auto& ref : ragdollRbs)
        if (Engine::Rigidbody* bone = ref.Get()) bone->AddForce(force, forceMode);
}

void Ragdoll::INIT() {
    ragdollRbs.clear();
    ragdollCols.clear();
    if (Engine::Transform* root = hips.Get()) {
        std::vector<Engine::Rigidbody*> bodies;
        // Inactive children are included. The collider list built below also covers objects
        // without a rigid body, but Awake rebuilds it from the bones alone, so those colliders
        // drop out when the ragdoll wakes.
        root->gameObject().GetComponentsInChildren(bodies, true);
        ragdollRbs.assign(bodies.begin(), bodies.end());
        std::vector<Engine::Collider*> colliders;
        root->gameObject().GetComponentsInChildren(colliders, true);
        ragdollCols.assign(colliders.begin(), colliders.end());
    }
    // Looked up even without hips. If there is none, EnableRagdoll leaves out the animator and
    // still switches the bones.
    animationScript = gameObject().GetComponent<AnimationScript>();
}
