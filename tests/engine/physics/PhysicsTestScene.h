/*
 * The shape builders make a GameObject through MakeObject, add one collider and hand that collider
 * back, so a test can go on to gameObject() and add a Rigidbody. Name, position and layer are set
 * before the collider is added. TriggerRecorder sits on an object and notes the triggers it meets.
 */
#pragma once
// Small builders for physics scenes made in code.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Test {

// Numbers other than 0, the default of the builders, so a mask can tell these objects from the
// rest.
inline constexpr int kEnvironmentLayer = 8;
inline constexpr int kPlayerLayer = 9;

inline Engine::GameObject* MakeObject(const std::string& name, const Engine::Vector3& position, int layer = 0) {
    auto* go = Engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    return go;
}

inline Engine::BoxCollider* MakeBox(const std::string& name, const Engine::Vector3& position,
                                    const Engine::Vector3& size, int layer = 0, bool trigger = false) {
    auto* box = MakeObject(name, position, layer)->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

inline Engine::CapsuleCollider* MakeCapsule(const std::string& name, const Engine::Vector3& position, int layer = 0) {
    auto* capsule = MakeObject(name, position, layer)->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // Height counts the round ends: the capsule reaches 1 m above and below its centre.
    capsule->SetHeight(2);
    return capsule;
}

inline Engine::SphereCollider* MakeSphere(const std::string& name, const Engine::Vector3& position, float radius,
                                          int layer = 0) {
    auto* sphere = MakeObject(name, position, layer)->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

// Records trigger callbacks as "enter:Other" / "exit:Other".
class TriggerRecorder final : public Engine::Component {
    VELMORA_COMPONENT(TriggerRecorder)
public:
    // Grows in the order of the callbacks; nothing here empties it.
    std::vector<std::string> calls;
    void OnTriggerEnter(Engine::Collider& other) override { calls.push_back("enter:" + other.gameObject().name()); }
    void OnTriggerExit(Engine::Collider& other) override { calls.push_back("exit:" + other.gameObject().name()); }
};

}  // namespace Test
