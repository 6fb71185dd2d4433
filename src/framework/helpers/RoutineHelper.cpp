/*
 * Starts routines and delayed actions either on the shared runner or on a component the caller
 * names, and stops them through the returned handles. The choice of owner sets the lifetime: the
 * runner is kept across scene loads, while work on a component is bound to it.
 */
#include "framework/helpers/RoutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game::Core {

// A surplus copy is already being destroyed after the base Awake, so it must not be marked to
// survive scene loads.
void RoutineHelper::Awake() {
    MonoSingleton::Awake();
    if (!_awakeDestroyObj) Engine::DontDestroyOnLoad(gameObject());
}

Engine::RoutineHandle RoutineHelper::Run(Engine::Routine routine) {
    return Instance()->StartRoutine(std::move(routine));
}

Engine::RoutineHandle RoutineHelper::Run(Engine::Routine routine, Engine::Component& behaviour) {
    return behaviour.StartRoutine(std::move(routine));
}

void RoutineHelper::Stop(Engine::RoutineHandle& routine) {
    if (!routine) return;
    Engine::RoutineScheduler::Stop(routine);
    routine = {};
}

void RoutineHelper::Stop(Engine::Component& behaviour, Engine::RoutineHandle& routine) {
    if (routine) behaviour.StopRoutine(routine);
}

Engine::Tween RoutineHelper::WaitForAction(VoidAction action, float delay, bool unscaledTime) {
    RoutineHelper* runner = Instance();
    return Engine::Tweens::DelayedCall(delay, std::move(action), unscaledTime, Engine::DelayRule::NextFrame)
        .SetTarget(runner);
}

Engine::Tween RoutineHelper::WaitForAction(Engine::Component& behaviour, VoidAction action, float delay,
                                           bool unscaledTime) {
    // An inactive owner is refused up front with a warning, whatever the delay, and the caller
    // gets an empty tween.
    if (!behaviour.isActiveAndEnabled()) {
        Engine::Log::Warning("delayed action not started: {} on '{}' is inactive", behaviour.TypeName(),
                             behaviour.TraceName());
        return {};
    }
    // The owner is looked up again when the delay ends, since it may have been destroyed or
    // disabled meanwhile; an empty action is skipped too.
    auto onLive = [owner = Engine::Ref<Engine::Component>(&behaviour), action = std::move(action)] {
        if (Engine::Component* live = owner.Get(); live && live->isActiveAndEnabled() && action) action();
    };
    return Engine::Tweens::DelayedCall(delay, std::move(onLive), unscaledTime, Engine::DelayRule::NextFrame)
        .SetTarget(&behaviour);
}

void RoutineHelper::Stop(Engine::Tween& action) {
    action.Kill();
    action = {};
}

}  // namespace Game::Core
