/*
 * Passes a component's calls on to its game object, which decides on OnEnable and OnDisable, and
 * to the routine scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
// gameObject_ is null until GameObject::Attach sets it, so a component traced earlier has an empty
// name.
std::string Component::TraceName() const { return gameObject_ ? gameObject_->name() : std::string{}; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->RefreshEnabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle = {};
}

}  // namespace Engine
