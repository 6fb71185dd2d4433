/*
 * Turns its object towards the main camera's position on every update. Start finds that camera
 * once through CameraController, and without one it logs an error and disables the component.
 */
#include "game/camera/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CameraController.h"

void Billboard::Start() {
    const CameraController* controller = CameraController::Instance();
    if (Engine::Camera* camera = controller ? controller->Camera() : nullptr) {
        cam = &camera->transform();
        return;
    }
    Engine::Log::Error("Billboard on '{}': no CameraController with a main camera to face", gameObject().Path());
    SetEnabled(false);
}

void Billboard::Update() {
    if (const Engine::Transform* target = cam.Get()) transform().LookAt(target->position());
}
