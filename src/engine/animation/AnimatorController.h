#pragma once
// Animator controllers as data (assets/animators/*.json): parameters, layers of states with clip
// lengths and events, and transitions on conditions.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
VELMORA_ENUM(AnimatorParameterType, {"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9})

// If/IfNot test bools and triggers; the others compare ints and floats with the threshold.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
VELMORA_ENUM(AnimatorConditionMode, {"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6},
             {"NotEqual", 7})

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools: non-zero is true
    void Reflect(FieldVisitor& v);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved from `parameter` by Resolve()
    void Reflect(FieldVisitor& v);
};

struct AnimationEventSpec {
    float time = 0;        // seconds into the clip
    std::string function;  // the handler's name
    void Reflect(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    float length = 1;  // clip length in seconds
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEventSpec> events;
    void Reflect(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float exitTime = -1;                        // when >= 0, also waits until the state's normalized time reaches it
    bool canTransitionToSelf = false;
    int fromState = -1, toState = -1;  // resolved by Resolve(); from -1: any state
    void Reflect(FieldVisitor& v);
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order; the first that holds is taken
    int defaultStateIndex = 0;                    // resolved by Resolve()
    void Reflect(FieldVisitor& v);
};

class AnimatorController final : public Asset {
    VELMORA_ASSET(AnimatorController)
public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;

    // Turns the state and parameter names of transitions into indices, so that running the controller
    // compares no names. The animator calls it when it takes the controller; needs a valid controller.
    void Resolve();

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace Engine
