#include "game/view/EnemyView.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "framework/pools/PoolManager.h"
#include "game/state/GameChannels.h"
#include "game/model/GlobalSettings.h"

void EnemyView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "shadow", shadow);
    Engine::Field(v, "dieFxPosition", dieFxPosition);
    Engine::Field(v, "ragdoll", ragdoll);
    Engine::Field(v, "visionSector", visionSector);
}

void EnemyView::Die() {
    const GlobalSettings* settings = GameManagerChannels::Settings();
    Engine::Transform* at = dieFxPosition.Get();
    if (!at) at = &transform();
    if (settings)
        if (Game::Core::PoolManager* pools = Game::Core::PoolManager::Instance())
            for (const std::string* fx : {&settings->EnemyDieFx, &settings->KillRewardFx})
                if (!fx->empty()) pools->Reuse(*fx, at->position(), at->rotation());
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
