#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AnimatorController;
struct AnimatorCondition;

// Implemented by components that take animation events: the animator calls every receiver on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this component handles the named event.
    virtual bool OnAnimationEvent(std::string_view function) = 0;
};

// Runs an AnimatorController after LateUpdate, in game time scaled by `speed` (0 freezes time).
// Characters are posed from CurrentState and NormalizedTime; there is no skinning.
class Animator final : public Component {
    VELMORA_COMPONENT(Animator)
public:
    // Stable 32-bit hash of a parameter or state name (FNV-1a).
    static int StringToHash(std::string_view name);

    void Reflect(FieldVisitor& v) override;
    AnimatorController* controller() const { return controller_; }
    void SetController(AnimatorController* controller);
    float speed = 1;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set

    // Jumps to a state from a normalized time; layer -1 takes the first layer holding the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

    // The pose query. Empty name and 0 without a controller or for a layer that does not exist.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const std::string& CurrentState(int layer) const;
    // 1 is one full play of the clip; looping states count on past 1.
    float NormalizedTime(int layer) const;

    // Advances every layer by dt seconds of clip time before `speed`; the animation system calls it.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;              // seconds since the state began
        bool inclusiveStart = true;  // events at the start time still fire
    };
    int ParameterIndex(int id, int expectedType, const char* setter) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int layer, int state, float normalizedTime);
    void StepLayer(int layer, float dt);
    void QueueEvents(int layer, float from, float to);
    void Dispatch();

    AnimatorController* controller_ = nullptr;
    std::vector<float> values_;  // by parameter index; ints, bools and triggers as whole numbers
    std::vector<int> hashes_;    // by parameter index
    std::vector<LayerState> layers_;
    std::vector<const std::string*> pendingEvents_;
    std::vector<std::string> unhandled_;  // events already reported as having no handler
};

// Registers the animation types and the system that advances animators each frame.
void RegisterAnimationTypes();

}  // namespace Engine
