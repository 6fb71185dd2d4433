#include "game/level/ExplosionBarrel.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pools/PoolManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/model/Constants.h"

namespace {
constexpr float kShrinkTime = 0.15f;  // seconds of game time the mesh takes to vanish
constexpr float kPushUpwards = 1;     // metres the push's centre sits below the barrel, so bodies fly up
}  // namespace

void ExplosionBarrel::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "radius", radius);
    Engine::Field(v, "enemyLayer", enemyLayer);
    Engine::Field(v, "pushLayers", pushLayers);
    Engine::Field(v, "pushForce", pushForce);
    Engine::Field(v, "fx", fx);
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "remains", remains);
    Engine::Field(v, "trigger", trigger);
    Engine::Field(v, "collider", collider);
}

void ExplosionBarrel::ReflectPlayState(Engine::FieldVisitor& v) {
    bool exploded = isExploded;
    Engine::Field(v, "isExploded", exploded);
}

void ExplosionBarrel::Awake() {
    if (!trigger || !trigger->isTrigger())
        Engine::Log::Error(
            "ExplosionBarrel on '{}': field 'trigger' names no trigger collider; nothing sets the barrel off",
            gameObject().Path());
    if (!(radius >= 0)) {
        Engine::Log::Error("ExplosionBarrel on '{}': field 'radius' is {}; a blast reaches nothing",
                           gameObject().Path(), radius);
        radius = 0;
    }
    barrels.push_back(this);
}

void ExplosionBarrel::OnDestroy() { std::erase(barrels, this); }

void ExplosionBarrel::OnTriggerEnter(Engine::Collider& other) {
    // A guard walking in carries BaseEnemy on its own object; only the parts of a thrown body do not.
    if (other.gameObject().CompareTag(Velmora::Constants::Tags::Enemy) && !other.gameObject().GetComponent<BaseEnemy>())
        Explode();
}

void ExplosionBarrel::Explode() {
    if (isExploded) return;
    isExploded = true;
    OnExplode.Invoke();
    if (Engine::SphereCollider* own = trigger.Get()) own->SetEnabled(false);
    if (Engine::CapsuleCollider* own = collider.Get()) own->SetEnabled(false);
    HideMesh();
    for (const auto& ref : remains)
        if (Engine::GameObject* left = ref.Get()) left->SetActive(true);
    if (!fx.empty())
        if (Game::Core::PoolManager* pools = Game::Core::PoolManager::Instance())
            pools->Reuse(fx, transform().position(), transform().rotation());
    KillGuards();
    PushBodies();
    SetOffNeighbours();
}

void ExplosionBarrel::HideMesh() {
    Engine::Transform* shape = mesh.Get();
    if (!shape) return;
    // Callbacks that hold one pointer each, so a blast allocates no tween callback.
    meshScale = shape->localScale();
    Engine::Tweens::To<float>(this, 1.f, 0.f, kShrinkTime, [this](const float& k) {
        mesh->SetLocalScale(meshScale * k);
    }).OnComplete([shape] { shape->gameObject().SetActive(false); });
}

void ExplosionBarrel::KillGuards() {
    const Engine::Vector3 at = transform().position();
    const int found = Engine::Physics::OverlapSphereNonAlloc(at, radius, hits, enemyLayer);
    for (int i = 0; i < found; ++i)
        if (BaseEnemy* enemy = hits[i]->gameObject().GetComponent<BaseEnemy>()) enemy->GetExploded(at, radius);
}

void ExplosionBarrel::PushBodies() {
    if (pushLayers == 0) return;
    const Engine::Vector3 at = transform().position();
    const int found =
        Engine::Physics::OverlapSphereNonAlloc(at, radius, hits, pushLayers, Engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < found; ++i)
        if (Engine::Rigidbody* body = hits[i]->attachedRigidbody(); body && !body->isKinematic())
            body->AddExplosionForce(pushForce, at, radius, kPushUpwards, Engine::ForceMode::Impulse);
}

void ExplosionBarrel::SetOffNeighbours() {
    // Each blast is its own delayed call, so no explosion runs inside another and the list is never
    // changed while it is walked. The one scheduled back at this barrel does nothing.
    const Engine::Vector3 at = transform().position();
    for (ExplosionBarrel* barrel : barrels) {
        const float distance = glm::length(barrel->transform().position() - at);
        if (distance > radius) continue;
        Engine::Tweens::DelayedCall(
            distance * Velmora::Constants::Physics::ExplosionSpeed, [barrel] { barrel->Explode(); }, true)
            .SetTarget(barrel);
    }
}
