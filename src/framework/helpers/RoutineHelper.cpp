#include "framework/helpers/RoutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game::Core {

namespace {
// Summed float frame times fall a hair short of an exact delay; the action must not slip a frame.
constexpr float kProgressEpsilon = 1e-5f;
}  // namespace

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

Engine::RoutineHandle RoutineHelper::WaitForAction(VoidAction action, float delay, bool unscaledTime) {
    return Run(DelayedAction(std::move(action), delay, unscaledTime));
}

Engine::RoutineHandle RoutineHelper::WaitForAction(Engine::Component& behaviour, VoidAction action, float delay,
                                                   bool unscaledTime) {
    return Run(DelayedAction(std::move(action), delay, unscaledTime), behaviour);
}

Engine::Routine RoutineHelper::DelayedAction(VoidAction action, float delay, bool unscaledTime) {
    if (delay <= 0) {
        if (action) action();
        co_return;
    }
    float progress = 0;
    do {
        co_await Engine::NextFrame{};
        progress += (unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime()) / delay;
    } while (progress < 1 - kProgressEpsilon);
    if (action) action();
}

}  // namespace Game::Core
