/*
 * Switches between top-level canvases so that the old one is hidden before the new one is shown.
 * Awake sets up the container and subscribes it to canvas announcements, which fill the list that
 * lookups and bulk hiding work on. A switch records the new canvas immediately but may put off
 * showing it until the old one has faded. Calls that change the active canvas cancel that pending
 * step first, so a late show cannot undo them.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/helpers/RoutineHelper.h"

namespace Game::UI {

void UIManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_refResolution", _refResolution); }

void UIManager::Awake() {
    MonoSingleton::Awake();
    // Leaves before anything is subscribed or kept across scenes when the base has marked this
    // object for destruction.
    if (_awakeDestroyObj) return;
    const float width = static_cast<float>(Engine::Screen::width()),
                height = static_cast<float>(Engine::Screen::height());
    // With a reference of 1080 by 1920, a screen of 1440 by 2560 gives 0.75 for both. If the
    // screen reports no size, the default of 1 stays and nothing is divided by zero.
    if (width > 0 && height > 0) _refAndUserWidthHightCoefs = {_refResolution.x / width, _refResolution.y / height};
    _canvasContainer = gameObject().GetComponent<UICanvasContainer>();
    if (!_canvasContainer) _canvasContainer = gameObject().AddComponent<UICanvasContainer>();
    _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    // Each canvas announces itself once, so this subscription misses those that did so earlier.
    UICanvasController::OnCreated.Add(_canvasContainer.Get(), &UICanvasContainer::OnCanvasCreated);
    // The canvases a scene handed over go with it, however the next scene was loaded (a level won
    // loads the next one straight away, past any scene setup).
    static const int kUnloadedTag = 0;
    Engine::SceneManager::sceneUnloaded.Add(this, &kUnloadedTag, [this](Engine::Scene&) { OnSceneChanged(); });
    Engine::DontDestroyOnLoad(gameObject());
}

float UIManager::UserAspectRatio() const {
    const int height = Engine::Screen::height();
    // A screen of 1080 by 1920 gives 0.5625; a height of zero gives 1 instead of a division by
    // zero.
    return height > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) : 1.f;
}

void UIManager::SwitchCanvasTo(UICanvasController* canvas, float fadeOut, float fadeIn) {
    UICanvasController* current = ActiveCanvas();
    // Asking again for the canvas that is still waiting to be shown also ends here, and leaves its
    // pending show in place.
    if (canvas == current) return;
    if (canvas) {
        // IsChildCanvas is filled in by InitReferences, which may not have run yet if the canvas
        // has not been awake. A refused child canvas leaves the current canvas and any pending
        // show untouched.
        canvas->InitReferences();
        if (canvas->IsChildCanvas()) {
            Engine::Log::Error(
                "Not allowed to switch canvas to sub canvas!\nIt should be switched by it's holder/parent canvas. "
                "(context: {})",
                canvas->gameObject().Path());
            return;
        }
    }
    // A switch made while an earlier one waits for its fade-out shows only the newest canvas.
    CancelPendingShow();
    // Only a canvas with a transition takes time to leave. With a fadeOut of 0.3 the next one
    // appears after 0.3 s if the current has a transition, and within this call if it has none.
    const float delay = current && current->HasTransitionComponent() ? fadeOut : 0.f;
    if (current) Hide(*current, fadeOut);
    _activeCanvasController = canvas;
    // Looks up the manager and its active canvas when it runs, not when it is created, so it does
    // nothing if either is gone by then or if the switch was to null.
    auto show = [manager = Engine::Ref<UIManager>(this), fadeIn] {
        UIManager* live = manager.Get();
        UICanvasController* next = live ? live->ActiveCanvas() : nullptr;
        if (!next) return;
        if (fadeIn > 0)
            next->EnableCanvas(true, fadeIn);
        else
            next->EnableCanvas(true);
    };
    if (delay > 0)
        _pendingShow = Core::RoutineHelper::WaitForAction(show, delay, true);
    else
        show();
}

void UIManager::DisableActiveCanvas(float fadeOut) {
    CancelPendingShow();
    if (UICanvasController* current = ActiveCanvas()) Hide(*current, fadeOut);
    _activeCanvasController.Reset();
}

void UIManager::DisableAllCanvases() {
    CancelPendingShow();
    for (const Engine::Ref<UICanvasController>& canvas : _canvasContainer->Canvases())
        if (UICanvasController* live = canvas.Get(); live && live->IsActive()) live->EnableCanvas(false);
    _activeCanvasController.Reset();
}

void UIManager::OnSceneChanged() {
    // The waiting canvas may be among those about to be destroyed, so its show is dropped first.
    // The active reference needs no reset, as a destroyed canvas reads as none.
    CancelPendingShow();
    _canvasContainer->DestroyAll();
}

bool UIManager::IsVisibleUI() const {
    // Without a canvas group the answer is false, and any alpha other than exactly 1 counts as not
    // visible.
    const Engine::CanvasGroup* group = _canvasGroup.Get();
    return group && group->alpha == 1;
}

void UIManager::SetIsVisibleUI(bool visible) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetEnabled(!visible);
}

void UIManager::Hide(UICanvasController& canvas, float fadeOut) {
    // Both branches end in the virtual two-argument EnableCanvas, the second with a duration of 0,
    // so a subclass's override sees instant hides too.
    if (fadeOut > 0)
        canvas.EnableCanvas(false, fadeOut);
    else
        canvas.EnableCanvas(false);
}

void UIManager::CancelPendingShow() { Core::RoutineHelper::Stop(_pendingShow); }

}  // namespace Game::UI
