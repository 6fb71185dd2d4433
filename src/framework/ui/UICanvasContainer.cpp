/*
 * Collects announced canvases and destroys them together.
 */
#include "framework/ui/UICanvasContainer.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UICanvasController.h"

namespace Game::UI {

void UICanvasContainer::OnCanvasCreated(UICanvasController* canvas) {
    if (!canvas) return;
    // A child canvas stays under its own parent.
    if (!canvas->IsChildCanvas()) canvas->transform().SetParent(&transform(), false);
    _canvasInstances.emplace_back(canvas);
}

void UICanvasContainer::DestroyAll() {
    for (const Engine::Ref<UICanvasController>& canvas : _canvasInstances) {
        // Fades run on a shared runner, so they are stopped before the object goes; canvases
        // already destroyed are skipped.
        if (UICanvasController* live = canvas.Get()) {
            live->StopTransition();
            Engine::Destroy(&live->gameObject());
        }
    }
    _canvasInstances.clear();
}

}  // namespace Game::UI
