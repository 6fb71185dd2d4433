#include "game/view/EnemyView.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

void EnemyView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "shadow", shadow);
    Engine::Field(v, "dieFxPosition", dieFxPosition);
    Engine::Field(v, "ragdoll", ragdoll);
    Engine::Field(v, "visionSector", visionSector);
}

void EnemyView::Die() {
    if (::VisionSector* sector = visionSector.Get()) sector->Disable();
    if (auto* collider = gameObject().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    if (Engine::GameObject* blob = shadow.Get()) blob->SetActive(false);
}

void EnemyView::PushRigidbody(const Engine::Vector3& pushVector) {
    if (Ragdoll* body = ragdoll.Get()) {
        body->EnableRagdoll(true);
        body->PushObject(pushVector);
    }
}
