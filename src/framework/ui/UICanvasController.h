#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace Game::UI {

class ICanvasTransition;

// The base of every canvas and canvas state: knows whether it is shown, and shows and hides itself at
// once or through the transition on its object. A state-driven canvas shows one child state at a time.
class UICanvasController : public Engine::Component {
    VELMORA_COMPONENT(UICanvasController)
public:
    // A canvas has announced itself (once in its life).
    static inline Engine::Event<UICanvasController*> OnCreated{"UICanvasController.OnCreated"};

    UICanvasController* ActiveState() const { return _activeState.Get(); }
    bool IsActive() const { return _isActive; }
    bool HasTransitionComponent() const { return _transitionComponent != nullptr; }
    bool IsChildCanvas() const { return _isChildCanvas; }
    // The canvas group's raycast blocking stands in for the canvas's pointer raycaster: without a
    // group there is none, and reading gives false.
    bool RaycasterEnabled() const;
    void SetRaycasterEnabled(bool enabled);

    // Looks references up first, then shows or hides at once.
    void EnableCanvas(bool active);
    virtual void EnableCanvas(bool active, float fadeDuration);
    virtual void SetState(UICanvasController* state, float fadeDuration);
    void ToggleEnabled();
    // Once; later calls do nothing.
    virtual void InitReferences();

    void RaiseOnCreateEvent();
    void StopTransition();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;

    template <class T>
    T* Parent() const {
        return dynamic_cast<T*>(_parentController.Get());
    }

    bool _inited = false;

private:
    friend class CanvasTransition;

    // "Leave it null if it's single canvas." "If it's state-driven -> chose active state by default!"
    Engine::Ref<UICanvasController> _activeState;
    Engine::Tween _delayedShow;  // the new state, shown once the old one has faded out
    bool _isActive = false;
    ICanvasTransition* _transitionComponent = nullptr;
    Engine::Ref<Engine::Component> _transitionOwner;  // the component behind _transitionComponent
    Engine::Ref<UICanvasController> _parentController;
    Engine::Ref<Engine::CanvasGroup> _graphicRaycaster;
    bool _isChildCanvas = false;
    bool _wasCreateEventRaised = false;
};

}  // namespace Game::UI
