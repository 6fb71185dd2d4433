#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "framework/helpers/MonoSingleton.h"

namespace Game::Core {

// Runs routines and delayed actions on one runner object that survives scene loads, so work started
// by a canvas or a scene object goes on while that object is inactive or gone.
class RoutineHelper final : public MonoSingleton<RoutineHelper> {
    VELMORA_COMPONENT(RoutineHelper)
public:
    using VoidAction = std::function<void()>;

    static bool IsInstanceExist() { return HasInstance(); }

    static Engine::RoutineHandle Run(Engine::Routine routine);
    // On `behaviour`: it stops when that component's object is deactivated or destroyed.
    static Engine::RoutineHandle Run(Engine::Routine routine, Engine::Component& behaviour);
    // Stops the routine if the handle is set, and clears the handle.
    static void Stop(Engine::RoutineHandle& routine);
    static void Stop(Engine::Component& behaviour, Engine::RoutineHandle& routine);

    // Calls `action` in the first frame in which the summed frame times (real ones when
    // `unscaledTime`) reach `delay`; at once, inside this call, when `delay` is not above 0. It is the
    // tween engine's delayed call under its frame rule, so killing the runner's or the behaviour's
    // tweens cancels it too.
    static Engine::Tween WaitForAction(VoidAction action, float delay, bool unscaledTime);
    // On `behaviour`: it does not run once that component is destroyed, inactive or disabled.
    static Engine::Tween WaitForAction(Engine::Component& behaviour, VoidAction action, float delay, bool unscaledTime);
    // Cancels the delayed action if the handle is set, and clears the handle.
    static void Stop(Engine::Tween& action);

protected:
    void Awake() override;
};

}  // namespace Game::Core
