/*
 * Drives components through Awake, OnEnable, OnDisable and OnDestroy as objects are activated,
 * deactivated and destroyed. Wake and RefreshEnabled work out from each component's flags which
 * call is due, so a repeated pass does not repeat a hook. A change of activity first updates the
 * cached flags of the subtree and then walks it to make the calls. Destroy only marks and queues,
 * while DestroyNow runs the final hooks and frees the objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// Lifecycle calls never let an exception out of a component.
template <class F>
static void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception("{} of {} on '{}': {}", what, c.TypeName(), c.TraceName(), e.what());
    }
}

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {
    if (CreationBatch::Open()) {
        // While this is set, Attach registers components without waking them, and Activate passes
        // over the object and its children.
        dormant_ = true;
        CreationBatch::Enlist(*this);
    }
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    // Compares the clamped value, so SetLayer(40) on an object in layer 31 counts as no change.
    layerChanges_ += clamped != layer_;
    layer_ = clamped;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path.insert(0, t->gameObject().name() + '/');
    return path;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does.
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // and so it is below
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag changes, to tell whether the effective state changed: under an
    // inactive parent, SetActive(true) stores the flag but wakes nothing.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActivationChanged(wasActive);
}

// After this object's active flag or parent changed: the flags below are brought up to date first,
// so the calls that follow see the new state everywhere.
void GameObject::HierarchyActivationChanged(bool wasActive) {
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    // For an object being destroyed the flags are still refreshed, but its last hooks are left to
    // DestroyComponentNow.
    if (now == wasActive || IsDestroying()) return;
    if (now)
        Activate();
    else
        Deactivate();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Must be set before Wake, since Awake and OnEnable may use gameObject().
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime::Register(*c);
    if (!dormant_ && activeInHierarchy()) Wake(*c);
    return c;
}

void GameObject::Wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.awake_) {
        // Set before the call, so that a nested Wake, or a later one after Awake threw, does not
        // run Awake again.
        c.awake_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    RefreshEnabled(c);
}

void GameObject::WakeEarly(Component& c) {
    if (&c.gameObject() == this && !dormant_ && activeInHierarchy()) Wake(c);
}

void GameObject::RefreshEnabled(Component& c) {
    // Before Awake, SetEnabled only stores its flag; Wake comes back here to apply it.
    if (!c.awake_ || c.destroyed_) return;
    const bool live = c.enabled_ && activeInHierarchy() && !dormant_;
    if (live && !c.enabledCalled_) {
        // Set before the hook, so that if OnEnable disables its own component, the nested call
        // sees it as enabled and runs OnDisable.
        c.enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) Runtime::QueueStart(c);
    } else if (!live && c.enabledCalled_) {
        c.enabledCalled_ = false;
        RoutineScheduler::StopAll(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void GameObject::WakeSelf() {
    // Index loop: Awake may add components.
    for (size_t i = 0; i < components_.size() && activeInHierarchy(); ++i) Wake(*components_[i]);
}

void GameObject::Activate() {
    if (dormant_ || !activeInHierarchy()) return;
    WakeSelf();
    // The size is read again each turn because a woken component may add children.
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().Activate();
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < components_.size(); ++i) RefreshEnabled(*components_[i]);
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().Deactivate();
}

void GameObject::MarkSubtreeDestroying() {
    MarkDestroying();
    for (Transform* child : transform_.children()) child->gameObject().MarkSubtreeDestroying();
}

void GameObject::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        RoutineScheduler::StopAll(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Set before OnDestroy, so that GetComponent no longer returns this component and a nested
    // destroy returns at once.
    c.destroyed_ = true;
    // Catches routines that OnDisable started after the first StopAll.
    RoutineScheduler::StopAll(c);
    if (c.awake_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    Runtime::Unregister(c);
}

void GameObject::DestroyNow() {
    // Subtree in pre-order: parents are disabled and destroyed before their children.
    std::vector<GameObject*> subtree{this};
    // The list grows while it is walked, so a root with children A and B, where A has a child A1,
    // gives root, A, B, A1.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->gameObject());
    // The whole subtree is marked before the first hook runs, so Find and Destroy already ignore
    // these objects when called from a hook.
    for (GameObject* go : subtree) go->MarkDestroying();
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) go->DestroyComponentNow(*go->components_[i]);
    transform_.SetParent(nullptr, false);
    // Objects are freed only after every hook has run, and in reverse, so that a child goes before
    // the parent its transform refers to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        std::unique_ptr<GameObject> owned = go->scene_->Take(*go);
        owned.reset();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    GameObject* go = scene.CreateObject(std::move(name));
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& go : scene->objects())
            if (go->name_ == name && go->activeInHierarchy() && !go->IsDestroying()) return go.get();
    return nullptr;
}

void Destroy(Object* object) {
    if (!object || object->IsDestroying()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("a transform cannot be destroyed; destroy its game object");
        return;
    }
    // Marking the children as well makes a later Destroy of one return at the check above, since
    // it goes with this object.
    if (auto* go = dynamic_cast<GameObject*>(object)) go->MarkSubtreeDestroying();
    Runtime::QueueDestroy(*object);
}

}  // namespace Engine
