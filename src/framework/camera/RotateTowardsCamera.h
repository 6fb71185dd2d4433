#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace Game::Core {

// Keeps the object looking at the main camera.
class RotateTowardsCamera final : public Engine::Component {
    VELMORA_COMPONENT(RotateTowardsCamera)
protected:
    void Update() override;
};

// Keeps the object facing along the main camera's view (against it when the coefficient is -1).
class RotateTowardsCameraJustForward final : public Engine::Component {
    VELMORA_COMPONENT(RotateTowardsCameraJustForward)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _inverseForward = true;
    float _forwardCoef = -1;
};

// Gives a canvas that has no camera the main camera.
class CanvasCameraAutoSetupper final : public Engine::Component {
    VELMORA_COMPONENT(CanvasCameraAutoSetupper)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Canvas> _canvas;
    float _canvasPlaneDistance = 3.5f;
};

}  // namespace Game::Core
