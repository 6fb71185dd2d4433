/*
 * Holds an animator controller's data, checks it and turns its names into indices. Validate must
 * pass before Resolve runs: Resolve stores -1 for a name it cannot find, and the animator then
 * indexes with the results unchecked. Both look names up through FindParameter and FindState,
 * which return the first match. The resolved indices live in the controller itself, so animators
 * that take the same controller share them.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

void AnimatorParameter::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "default", defaultValue);
}

// parameterIndex is left out because Resolve derives it from the name.
void AnimatorCondition::Reflect(FieldVisitor& v) {
    Field(v, "parameter", parameter);
    Field(v, "mode", mode);
    Field(v, "threshold", threshold);
}

void AnimationEventSpec::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "function", function);
}

void AnimatorState::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "length", length);
    Field(v, "loop", loop);
    Field(v, "speed", speed);
    Field(v, "events", events);
}

void AnimatorTransition::Reflect(FieldVisitor& v) {
    Field(v, "from", from);
    Field(v, "to", to);
    Field(v, "conditions", conditions);
    Field(v, "exitTime", exitTime);
    Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimatorLayer::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "defaultState", defaultState);
    Field(v, "states", states);
    Field(v, "transitions", transitions);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    Field(v, "parameters", parameters);
    Field(v, "layers", layers);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // Any layer number may be passed, so Play can hand on its caller's layer unchecked.
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives the same result on a second run, so each animator that takes the controller may call it
// again.
void AnimatorController::Resolve() {
    for (size_t l = 0; l < layers.size(); ++l) {
        const int layer = static_cast<int>(l);
        AnimatorLayer& data = layers[l];
        // An empty defaultState finds nothing, and max turns the -1 into 0, the first state.
        data.defaultStateIndex = std::max(0, FindState(layer, data.defaultState));
        for (AnimatorTransition& t : data.transitions) {
            // Here -1 means any state, so a from name that does not exist would match every state;
            // Validate rejects it first.
            t.fromState = t.from.empty() ? -1 : FindState(layer, t.from);
            t.toState = FindState(layer, t.to);
            for (AnimatorCondition& c : t.conditions) c.parameterIndex = FindParameter(c.parameter);
        }
    }
}

namespace {
bool IsSwitch(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}
bool IsSwitchMode(AnimatorConditionMode m) {
    return m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot;
}
}  // namespace

// Returns a message for the first problem found and an empty string when there is none.
std::string AnimatorController::Validate() const {
    // A repeated name shows up because the search stops at its first use: for a name at 0 and 2,
    // index 2 finds 0 and is refused.
    for (size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].name.empty() || FindParameter(parameters[p].name) != static_cast<int>(p))
            return fmt::format("parameters[{}]: the name '{}' is empty or used twice", p, parameters[p].name);
    if (layers.empty()) return "the controller has no layer";
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        const std::string where = fmt::format("layer '{}'", layer.name);
        if (layer.states.empty()) return where + " has no state";
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& st = layer.states[s];
            if (st.name.empty() || FindState(static_cast<int>(l), st.name) != static_cast<int>(s))
                return fmt::format("{}, states[{}]: the name '{}' is empty or used twice", where, s, st.name);
            // Written as a negation so that NaN fails too; the animator divides by this length.
            if (!(st.length > 0))
                return fmt::format("{}, state '{}': length {} must be positive", where, st.name, st.length);
            // Both ends of the clip are allowed: an event at 0 fires on entering, one at length as
            // the clip ends.
            for (const AnimationEventSpec& e : st.events)
                if (!(e.time >= 0 && e.time <= st.length) || e.function.empty())
                    return fmt::format("{}, state '{}': event '{}' at {} s must have a name and lie within the clip",
                                       where, st.name, e.function, e.time);
        }
        if (!layer.defaultState.empty() && FindState(static_cast<int>(l), layer.defaultState) < 0)
            return fmt::format("{}: the default state '{}' does not exist", where, layer.defaultState);
        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            const AnimatorTransition& tr = layer.transitions[t];
            const std::string at = fmt::format("{}, transitions[{}]", where, t);
            if (FindState(static_cast<int>(l), tr.to) < 0)
                return fmt::format("{}: the state '{}' does not exist", at, tr.to);
            if (!tr.from.empty() && FindState(static_cast<int>(l), tr.from) < 0)
                return fmt::format("{}: the state '{}' does not exist", at, tr.from);
            for (const AnimatorCondition& c : tr.conditions) {
                const int p = FindParameter(c.parameter);
                if (p < 0) return fmt::format("{}: the parameter '{}' does not exist", at, c.parameter);
                // Both sides must agree: a Bool with Greater gives true against false and a Float
                // with If false against true, so both are refused.
                if (IsSwitch(parameters[p].type) != IsSwitchMode(c.mode))
                    return fmt::format("{}: a {} parameter '{}' cannot be tested with {}", at,
                                       EnumName(parameters[p].type), c.parameter, EnumName(c.mode));
            }
        }
    }
    return {};
}

}  // namespace Engine
