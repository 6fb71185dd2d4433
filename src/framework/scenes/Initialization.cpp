/*
 * Gathers scripts that report their start-up progress and averages them into one figure. Scripts
 * add themselves or are added to the current gate, and removing the last one marks the whole as
 * done.
 */
#include "framework/scenes/Initialization.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Core {

Initialization* Initialization::CreateOrGetCurrent() {
    if (Initialization* live = Gate::Instance()) return live;
    Initialization* gate = Engine::GameObject::Create("InitializationObject")->AddComponent<Initialization>();
    Gate::Claim(gate);  // inside a creation batch it wakes later
    return gate;
}

void Initialization::Awake() {
    // A failed claim destroys the whole object, not just this component.
    if (!Gate::Claim(this)) Engine::Destroy(&gameObject());
}

void Initialization::OnDestroy() { Gate::Release(this); }

void Initialization::AddInitProc(IInitializable* script) {
    if (std::find(_initProcesses.begin(), _initProcesses.end(), script) != _initProcesses.end()) {
        Engine::Log::Error("script is already added to initialization current!");
        return;
    }
    // A script added after completion reopens the gate.
    _isDone = false;
    // Held as a raw pointer that GetInitProgress calls through, so a script must be removed before
    // it dies.
    _initProcesses.push_back(script);
}

void Initialization::RemoveInitProc(IInitializable* script) {
    const auto it = std::find(_initProcesses.begin(), _initProcesses.end(), script);
    if (it == _initProcesses.end()) {
        Engine::Log::Error("script isn't added to initialization current!");
        return;
    }
    _initProcesses.erase(it);
    if (_initProcesses.empty()) _isDone = true;
}

float Initialization::GetInitProgress() const {
    // Avoids dividing by zero; otherwise scripts at 1 and 0.5 give 0.75.
    if (_initProcesses.empty()) return _isDone ? 1.f : 0.f;
    float sum = 0;
    for (IInitializable* script : _initProcesses) sum += script->GetInitProgress();
    return sum / static_cast<float>(_initProcesses.size());
}

}  // namespace Game::Core
