#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

// A barrel that blows up once, when a thrown body part (tagged Enemy, no guard of its own) enters its
// trigger: it kills the guards in its radius, pushes the loose bodies around it and sets off the barrels
// in reach, each after 0.1 s of real time per metre, so barrels go off one after another. What is left
// (a scorched patch, the broken barrel) shows where it stood.
class ExplosionBarrel final : public Engine::Component {
    VELMORA_COMPONENT(ExplosionBarrel)
public:
    static inline Engine::Event<> OnExplode{"ExplosionBarrel.OnExplode"};

    float radius = 4;
    int enemyLayer = 1 << 9;  // layer mask searched for guards
    int pushLayers = 0;       // layer mask of the loose bodies the blast throws
    float pushForce = 8;      // impulse at the centre, falling off to 0 at the radius
    std::string fx;           // pooled effect template played at the blast
    Engine::Ref<Engine::Transform> mesh;
    std::vector<Engine::Ref<Engine::GameObject>> remains;  // switched on by the blast
    Engine::Ref<Engine::SphereCollider> trigger;
    Engine::Ref<Engine::CapsuleCollider> collider;

    // Every barrel that exists, in creation order.
    static const std::vector<ExplosionBarrel*>& Barrels() { return barrels; }
    bool IsExploded() const { return isExploded; }

    void Explode();

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    // Colliders one blast reaches; the nearest are kept when more overlap.
    static constexpr int kMaxHits = 256;

    void HideMesh();
    void KillGuards();
    void PushBodies();
    void SetOffNeighbours();

    static inline std::vector<ExplosionBarrel*> barrels;
    static inline std::array<Engine::Collider*, kMaxHits> hits{};
    bool isExploded = false;
    Engine::Vector3 meshScale{1, 1, 1};
};
