#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/ui/UICanvasContainer.h"
#include "framework/ui/UICanvasController.h"

namespace Engine {
class CanvasGroup;
}

namespace Game::UI {

// Shows one top-level canvas at a time: switching hides the current one (optionally fading out) and
// then shows the new one (optionally fading in). Lives for the whole run; its object holds the
// current scene's canvases.
class UIManager final : public Core::MonoSingleton<UIManager> {
    VELMORA_COMPONENT(UIManager)
public:
    // The live manager, or null; never creates one.
    static UIManager* instance() { return ExistingInstance(); }

    // A destroyed canvas counts as none.
    UICanvasController* ActiveCanvas() const { return _activeCanvasController.Get(); }
    void SwitchCanvasTo(UICanvasController* canvas, float fadeOut = 0, float fadeIn = 0);
    template <class T>
    T* SwitchCanvasTo(float fadeOut = 0, float fadeIn = 0) {
        T* canvas = GetCanvas<T>();
        if (!canvas) return nullptr;
        SwitchCanvasTo(canvas, fadeOut, fadeIn);
        return canvas == ActiveCanvas() ? canvas : nullptr;
    }
    // The first registered canvas whose type is exactly T.
    template <class T>
    T* GetCanvas() const {
        for (const auto& canvas : _canvasContainer->Canvases())
            if (UICanvasController* live = canvas.Get(); live && std::string_view(live->TypeName()) == T::kTypeName)
                return static_cast<T*>(live);
        return nullptr;
    }
    // The first registered canvas whose object has that name and that is a T.
    template <class T>
    T* GetCanvas(std::string_view objectName) const {
        for (const auto& canvas : _canvasContainer->Canvases())
            if (UICanvasController* live = canvas.Get(); live && live->gameObject().name() == objectName)
                if (T* cast = dynamic_cast<T*>(live)) return cast;
        return nullptr;
    }
    void DisableActiveCanvas(float fadeOut = 0);
    // Every shown canvas hides at once.
    void DisableAllCanvases();
    // Destroys every registered canvas.
    void OnSceneChanged();

    // True while the manager's group is fully opaque.
    bool IsVisibleUI() const;
    void SetIsVisibleUI(bool visible);

    const Engine::Vector2& ReferenceResolution() const { return _refResolution; }
    // Reference width ÷ screen width and reference height ÷ screen height, at creation.
    const Engine::Vector2& RefAndUserWidthHightCoefs() const { return _refAndUserWidthHightCoefs; }
    float ReferenceAspectRatio() const { return _refResolution.x / _refResolution.y; }
    float UserAspectRatio() const;
    float UserAndRefAspectRatioCoef() const { return UserAspectRatio() / ReferenceAspectRatio(); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Hide(UICanvasController& canvas, float fadeOut);
    void CancelPendingShow();

    Engine::Ref<UICanvasContainer> _canvasContainer;
    Engine::Ref<UICanvasController> _activeCanvasController;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Vector2 _refResolution{1080, 1920};
    Engine::Vector2 _refAndUserWidthHightCoefs{1, 1};
    // The show step of a switch that waits for the old canvas's fade-out.
    Engine::Tween _pendingShow;
};

}  // namespace Game::UI
