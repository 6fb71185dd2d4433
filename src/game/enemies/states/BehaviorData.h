#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "framework/timers/Cooldown.h"
#include "game/animation/AnimationScript.h"
#include "game/weapons/BaseWeapon.h"

class BehaviorController;

// What every behaviour of one guard shares: its agent, animation driver, gun, route, cooldowns and the
// point a search walks to. The controller owns it; its settings come with the level data.
struct BehaviorData {
    Engine::Ref<::BehaviorController> BehaviorController;  // set by the controller
    Engine::Ref<::AnimationScript> AnimationScript;
    Engine::Ref<Engine::NavMeshAgent> NavMeshAgent;
    Engine::Ref<BaseWeapon> Weapon;                               // may be empty
    Engine::Ref<Engine::Transform> T;                             // the guard itself; set by the controller
    Game::Core::Cooldown AttackCd{0.5f};                          // spacing of shots and swings
    Game::Core::Cooldown AutoSwitchingBehCooldown{1.5f};          // pause before the next patrol leg or chase step
    std::vector<Engine::Ref<Engine::Transform>> PatrolingPoints;  // visited in order, cyclically
    int NextPatrolingPointInd = 0;
    Engine::Vector3 TargetPos{0, 0, 0};

    // The next route point, advancing the index; the guard's own position when the route is empty.
    Engine::Vector3 PopPatrolingPoint();

    // The runtime fields (controller, transform, route index, target) are not level data.
    void Reflect(Engine::FieldVisitor& v);
};
