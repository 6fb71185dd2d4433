#pragma once

namespace Engine {

// Class-wide (static) state that a run changes: input state, counters, flags, instances, module
// settings. Its owner registers, next to the state, how to put it back to its start values:
//
//     const Engine::ClassState kClassState{[] { counter = 0; }};
//
// Runtime::Shutdown runs every registered reset once the scenes are gone, so the next run in the
// same process (the next test, a second App::Run) starts from the values a fresh process has.
// Event channels are not state in this sense: they live for the process, and the listeners of
// destroyed owners lapse by themselves.
class ClassState {
public:
    using Reset = void (*)();
    explicit ClassState(Reset reset);
    ClassState(const ClassState&) = delete;
    ClassState& operator=(const ClassState&) = delete;

    // Runs every registered reset, in registration order.
    static void ResetAll();
};

}  // namespace Engine
