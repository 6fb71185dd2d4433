#pragma once
#include <functional>

#include "engine/core/Routine.h"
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
    // `unscaledTime`) reach `delay`; at once, inside this call, when `delay` is not above 0.
    static Engine::RoutineHandle WaitForAction(VoidAction action, float delay, bool unscaledTime);
    static Engine::RoutineHandle WaitForAction(Engine::Component& behaviour, VoidAction action, float delay,
                                               bool unscaledTime);

protected:
    void Awake() override;

private:
    static Engine::Routine DelayedAction(VoidAction action, float delay, bool unscaledTime);
};

}  // namespace Game::Core
