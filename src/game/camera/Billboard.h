#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Keeps a decorative object's forward axis pointed at the game camera.
class Billboard final : public Engine::Component {
    VELMORA_COMPONENT(Billboard)
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> cam;
};
