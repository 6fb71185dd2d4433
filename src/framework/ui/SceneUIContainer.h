#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::UI {

class UICanvasController;

// Holds a scene's canvases until the scene comes up; then announces them to the canvas manager and
// switches to the first one.
class SceneUIContainer final : public Engine::Component {
    VELMORA_COMPONENT(SceneUIContainer)
public:
    void Setup();
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<UICanvasController> _canvasToActivate;
};

}  // namespace Game::UI
