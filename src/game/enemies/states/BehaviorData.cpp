/*
 * Deals out the patrol route one point per call, and names the fields that level data may set.
 */
#include "game/enemies/states/BehaviorData.h"

#include "engine/core/Reflect.h"

Engine::Vector3 BehaviorData::PopPatrolingPoint() {
    const Engine::Transform* point = nullptr;
    if (!PatrolingPoints.empty()) {
        point = PatrolingPoints[static_cast<size_t>(NextPatrolingPointInd)].Get();
        // Advances even when this point proves destroyed, so a dead point costs one call, not the
        // rest of the route. With three points the index runs 0, 1, 2, 0.
        NextPatrolingPointInd = (NextPatrolingPointInd + 1) % static_cast<int>(PatrolingPoints.size());
    }
    // An empty route, or a point destroyed with its route, leaves the guard where it stands.
    if (!point) point = T.Get();
    return point ? point->position() : Engine::Vector3(0);
}

void BehaviorData::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "AnimationScript", AnimationScript);
    Engine::Field(v, "NavMeshAgent", NavMeshAgent);
    Engine::Field(v, "Weapon", Weapon);
    Engine::Field(v, "AttackCd", AttackCd);
    Engine::Field(v, "AutoSwitchingBehCooldown", AutoSwitchingBehCooldown);
    Engine::Field(v, "PatrolingPoints", PatrolingPoints);
}
