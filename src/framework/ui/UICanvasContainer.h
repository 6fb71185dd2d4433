#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::UI {

class UICanvasController;

// On the canvas manager's object: every canvas of the current scene, in order of announcement.
// Top-level canvases are moved under it; all of them go when the scene changes.
class UICanvasContainer final : public Engine::Component {
    VELMORA_COMPONENT(UICanvasContainer)
public:
    void OnCanvasCreated(UICanvasController* canvas);
    // Stops every canvas's transition and destroys its object.
    void DestroyAll();
    const std::vector<Engine::Ref<UICanvasController>>& Canvases() const { return _canvasInstances; }

private:
    std::vector<Engine::Ref<UICanvasController>> _canvasInstances;
};

}  // namespace Game::UI
