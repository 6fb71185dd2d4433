/*
 * Brings a scene's canvases up hidden, announces them and then shows the chosen one without a
 * fade.
 */
#include "framework/ui/SceneUIContainer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UICanvasController.h"
#include "framework/ui/UIManager.h"

namespace Game::UI {

void SceneUIContainer::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_canvasToActivate", _canvasToActivate); }

void SceneUIContainer::Setup() {
    std::vector<UICanvasController*> canvases;
    gameObject().GetComponentsInChildren(canvases, true);
    // Deactivated before InitReferences, which records activeSelf as the shown state.
    for (UICanvasController* canvas : canvases)
        if (canvas->gameObject().activeSelf()) canvas->gameObject().SetActive(false);
    for (UICanvasController* canvas : canvases) {
        canvas->InitReferences();
        canvas->RaiseOnCreateEvent();
    }
    if (UICanvasController* first = _canvasToActivate.Get())
        if (UIManager* manager = UIManager::instance()) manager->SwitchCanvasTo(first, 0, 0);
    // Announcing can move top-level canvases out to the manager's container; a holder left empty
    // is destroyed.
    if (transform().childCount() == 0) Engine::Destroy(&gameObject());
}

}  // namespace Game::UI
