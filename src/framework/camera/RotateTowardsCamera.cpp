/*
 * Turns objects towards or along the main camera and gives canvases a camera. The main camera is
 * looked up again at each use, so a change of camera is followed, and without one the objects stay
 * as they are.
 */
#include "framework/camera/RotateTowardsCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Game::Core {

void RotateTowardsCamera::Update() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Vector3 toCamera = Engine::SafeNormalize(camera->transform().position() - transform().position());
    // An object at the camera's own position has no direction to look in and keeps its rotation.
    if (toCamera != Engine::Vec3::zero) transform().SetRotation(Engine::LookRotation(toCamera, Engine::Vec3::up));
}

void RotateTowardsCameraJustForward::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_inverseForward", _inverseForward);
    Engine::Field(v, "_forwardCoef", _forwardCoef);
}

void RotateTowardsCameraJustForward::Awake() {
    // Flips the configured sign once. The defaults, true and -1, therefore give 1, which faces
    // along the camera's view.
    if (_inverseForward) _forwardCoef = -_forwardCoef;
}

void RotateTowardsCameraJustForward::Update() {
    if (const Engine::Camera* camera = Engine::Camera::main())
        transform().SetRotation(Engine::LookRotation(camera->transform().forward() * _forwardCoef, Engine::Vec3::up));
}

void CanvasCameraAutoSetupper::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_canvas", _canvas);
    Engine::Field(v, "_canvasPlaneDistance", _canvasPlaneDistance);
}

void CanvasCameraAutoSetupper::Awake() {
    if (!_canvas) _canvas = gameObject().GetComponent<Engine::Canvas>();
}

void CanvasCameraAutoSetupper::OnEnable() {
    Engine::Canvas* canvas = _canvas.Get();
    // A canvas with a camera keeps its plane distance too. If there is no main camera yet, the
    // next enable tries again.
    if (!canvas || canvas->worldCamera) return;
    if (Engine::Camera* camera = Engine::Camera::main()) {
        canvas->worldCamera = camera;
        canvas->planeDistance = _canvasPlaneDistance;
    }
}

}  // namespace Game::Core
