/*
 * Steps each enabled animator through its controller's states once a frame and hands the events
 * its clips pass to components on the same object. Setters only store values; transitions read
 * them at the next Advance, which steps every layer first and then dispatches the queued events.
 * The layers share one array of parameter values, so a trigger used up by one layer is already
 * gone for the layers after it. Taking a controller resolves its names to indices and enters each
 * layer's default state.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
namespace {

const std::string kNoState;

// Advances every live animator after LateUpdate, in creation order.
class AnimationSystem final : public FrameSystem {
public:
    AnimationSystem() : FrameSystem(FrameSlot::Animation) {}
    void PostLateUpdate() override {
        const float dt = Time::deltaTime();
        for (size_t i = 0; i < animators.size(); ++i)  // animators may be added by event handlers
            if (auto* a = static_cast<Animator*>(Object::Find(animators[i])); a && a->isActiveAndEnabled())
                a->Advance(dt);
    }
    std::vector<ObjectId> animators;
};

// Built and added to the runtime on first use, then kept for the rest of the run; it is never
// deleted.
AnimationSystem& System() {
    static AnimationSystem* system = [] {
        auto* s = new AnimationSystem;
        Runtime::AddSystem(*s);
        return s;
    }();
    return *system;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // unsigned char keeps bytes above 127 from being sign-extended, which would change the hash of
    // non-ASCII names.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

void Animator::Reflect(FieldVisitor& v) {
    Field(v, "controller", controller_);
    Field(v, "speed", speed);
}

void Animator::OnEnable() {
    System().animators.push_back(Id());
    // Layers already present mean a re-enable, which carries on with the old states, times and
    // parameter values.
    if (layers_.empty()) SetController(controller_);
}

void Animator::OnDisable() { std::erase(System().animators, Id()); }

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    hashes_.clear();
    layers_.clear();
    if (!controller_) return;
    controller_->Resolve();
    for (const AnimatorParameter& p : controller_->parameters) {
        hashes_.push_back(StringToHash(p.name));
        // Triggers start unset whatever default the data gives.
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue);
    }
    layers_.resize(controller_->layers.size());
    // Room for every event of every state, twice (a long frame may pass a clip twice), so the first
    // swing's hit event allocates nothing.
    size_t events = 0;
    for (const auto& layer : controller_->layers)
        for (const AnimatorState& state : layer.states) events += state.events.size();
    pendingEvents_.reserve(2 * events);
    for (size_t l = 0; l < layers_.size(); ++l) {
        Enter(static_cast<int>(l), controller_->layers[l].defaultStateIndex, 0);
    }
}

// Looks a hash up among the parameters; when it is absent or of another type, warns and returns
// -1, which makes the setters do nothing. An expectedType of 0, which no parameter type has, skips
// the type check; the getters use it.
int Animator::ParameterIndex(int id, int expectedType, const char* setter) const {
    for (size_t i = 0; i < hashes_.size(); ++i) {
        if (hashes_[i] != id) continue;
        const AnimatorParameter& p = controller_->parameters[i];
        if (expectedType != 0 && static_cast<int>(p.type) != expectedType) {
            Log::Warning("Animator on '{}': {} on parameter '{}', which is a {}", gameObject().Path(), setter, p.name,
                         EnumName(p.type));
            return -1;
        }
        return static_cast<int>(i);
    }
    Log::Warning("Animator on '{}': {}: no parameter has the hash {}", gameObject().Path(), setter, id);
    return -1;
}

void Animator::SetFloat(int id, float value) {
    if (int i = ParameterIndex(id, static_cast<int>(AnimatorParameterType::Float), "SetFloat"); i >= 0)
        values_[i] = value;
}
void Animator::SetInteger(int id, int value) {
    if (int i = ParameterIndex(id, static_cast<int>(AnimatorParameterType::Int), "SetInteger"); i >= 0)
        values_[i] = static_cast<float>(value);
}
void Animator::SetBool(int id, bool value) {
    if (int i = ParameterIndex(id, static_cast<int>(AnimatorParameterType::Bool), "SetBool"); i >= 0)
        values_[i] = value;
}
void Animator::SetTrigger(int id) {
    // Stays 1 until a transition that tests it is taken or the controller is set again; setting it
    // twice before then adds nothing.
    if (int i = ParameterIndex(id, static_cast<int>(AnimatorParameterType::Trigger), "SetTrigger"); i >= 0)
        values_[i] = 1;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), 0, "GetFloat");
    return i >= 0 ? values_[i] : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), 0, "GetInteger");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), 0, "GetBool");
    return i >= 0 && values_[i] != 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int first = layer < 0 ? 0 : layer, last = layer < 0 ? layerCount() - 1 : layer;
    for (int l = first; l <= last && controller_; ++l)
        if (const int s = controller_->FindState(l, state); s >= 0) {
            Enter(l, s, normalizedTime);
            return;
        }
    Log::Error("Animator on '{}': controller '{}' has no state '{}'{}", gameObject().Path(),
               controller_ ? controller_->assetPath() : "(none)", state,
               layer < 0 ? std::string() : fmt::format(" on layer {}", layer));
}

const std::string& Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoState;
    return controller_->layers[layer].states[layers_[layer].state].name;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    // A state 2 s long at 3 s gives 1.5; Validate's demand for a positive length keeps the
    // division defined.
    return layers_[layer].time / controller_->layers[layer].states[layers_[layer].state].length;
}

// Starts a state part-way through its clip: 0.5 of a 2 s clip begins at 1 s, and an event at
// exactly 1 s still fires. Negative values count as 0.
void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.time = std::max(0.f, normalizedTime) * controller_->layers[layer].states[state].length;
    ls.inclusiveStart = true;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const float v = values_[c.parameterIndex];
    switch (c.mode) {
        case AnimatorConditionMode::If: return v != 0;
        case AnimatorConditionMode::IfNot: return v == 0;
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
        case AnimatorConditionMode::Equals: return v == c.threshold;
        case AnimatorConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // A negative speed holds the clip still instead of rewinding it. Transitions are tested and
    // start events fire even when the step is 0.
    const float step = std::max(0.f, dt * speed);
    for (int l = 0; l < layerCount(); ++l) StepLayer(l, step);
    Dispatch();
}

// One transition at most per layer and frame, then the clip time moves on.
void Animator::StepLayer(int layer, float dt) {
    const AnimatorLayer& data = controller_->layers[layer];
    LayerState& ls = layers_[layer];
    for (const AnimatorTransition& t : data.transitions) {
        if (t.fromState >= 0 && t.fromState != ls.state) continue;
        if (t.toState == ls.state && !t.canTransitionToSelf) continue;
        // Tested against the time before this frame's step, as the clock moves only after this
        // loop. An exitTime of 0.5 on a 3 s clip passes from 1.5 s on.
        if (t.exitTime >= 0 && NormalizedTime(layer) < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) continue;
        // Only the transition taken uses up its triggers; one that fails any test above leaves
        // them set for later transitions and frames.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger)
                values_[c.parameterIndex] = 0;  // used up
        Enter(layer, t.toState, 0);
        break;
    }
    const AnimatorState& state = data.states[ls.state];
    const float from = ls.time;
    float to = from + dt * std::max(0.f, state.speed);
    // Once a clip that does not loop rests at its end, from equals to and QueueEvents returns
    // early, so an event at the end fires once.
    if (!state.loop) to = std::min(to, state.length);
    QueueEvents(layer, from, to);
    ls.time = to;
}

// Events whose time falls in (from, to] on any pass over the clip; [from, to] right after entering.
void Animator::QueueEvents(int layer, float from, float to) {
    LayerState& ls = layers_[layer];
    const AnimatorState& state = controller_->layers[layer].states[ls.state];
    const bool inclusive = ls.inclusiveStart;
    if (to <= from && !inclusive) return;
    ls.inclusiveStart = false;
    const float length = state.length;
    const int firstPass = static_cast<int>(std::floor(from / length)),
              lastPass = static_cast<int>(std::floor(to / length));
    // With length 1, an event at 0.25 and a step from 0.9 to 1.3, passes 0 and 1 are checked: 0.25
    // lies before the step, 1.25 inside it, so the event fires once. Within a pass, events queue
    // in the order listed, not by time.
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEventSpec& e : state.events) {
            const float at = pass * length + e.time;
            if ((at > from || (inclusive && at == from)) && at <= to) pendingEvents_.push_back(&e.function);
        }
}

// Offers each queued event to all receivers on the object, even after one has handled it, and
// warns once per event name when none does. Every layer has stepped by now, so handlers see the
// new states; a Play from a handler does not withdraw events already queued.
void Animator::Dispatch() {
    for (size_t i = 0; i < pendingEvents_.size(); ++i) {
        const std::string& function = *pendingEvents_[i];
        bool handled = false;
        const auto& components = gameObject().components();
        for (size_t k = 0; k < components.size(); ++k)  // a handler may add components
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[k].get());
                receiver && !components[k]->IsDestroying())
                handled |= receiver->OnAnimationEvent(function);
        if (!handled && std::find(unhandled_.begin(), unhandled_.end(), function) == unhandled_.end()) {
            unhandled_.push_back(function);
            Log::Warning("Animator on '{}': no component takes the animation event '{}'", gameObject().Path(),
                         function);
        }
    }
    pendingEvents_.clear();
}

// The frame system is not added here; System() adds it when first called, which enabling an
// animator does.
void RegisterAnimationTypes() {
    TypeRegistry::RegisterComponent<Animator>();
    TypeRegistry::RegisterAsset<AnimatorController>();
}

}  // namespace Engine
