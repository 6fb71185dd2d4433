#pragma once
#include "engine/core/Component.h"

namespace App {

// Puts the renderer's demo (lit shapes, particles, a trail, a UI panel) into the scene it wakes in.
class RenderDemo : public Engine::Component {
    VELMORA_COMPONENT(RenderDemo)
protected:
    void Awake() override;
};

}  // namespace App
