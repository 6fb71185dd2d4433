#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// A named node of a scene with a transform and components.
class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31
    // Counts layer changes of every object, so that a reader can tell when none changed.
    static uint64_t LayerChanges() { return layerChanges_; }
    std::string TraceName() const override { return name_; }
    std::string Path() const;  // "Root/Child/This"

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date as this object's or an ancestor's active flag or parent changes.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component built elsewhere (the component registry, loaders).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Wakes `c` (one of this object's) now when the object is live and `c` has not woken yet: while
    // a closed batch wakes its objects in creation order, one may need a later one ready.
    void WakeEarly(Component& c);

    // Creates an object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First active object with this name, in every loaded scene.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    friend class Component;
    friend class CreationBatch;
    friend void Destroy(Object*);

    void HierarchyActivationChanged(bool wasActive);
    void RefreshActiveInHierarchy();    // this object's and every one's below
    void RefreshEnabled(Component& c);  // after c's enabled flag changed
    void Wake(Component& c);            // Awake once, then OnEnable if enabled
    void WakeSelf();
    void Activate();    // Awake/OnEnable of components that are now live, then children
    void Deactivate();  // OnDisable of enabled components, then children
    void DestroyNow();
    void DestroyComponentNow(Component& c);
    void MarkSubtreeDestroying();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;  // created in an open creation batch, not woken yet
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred: the object (with its children) or component goes at the end of the frame.
void Destroy(Object* object);
// Moves a root object into the persistent scene, which scene loads never replace.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Engine
