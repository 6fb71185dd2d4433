#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace Game::Core {

// A named point of view: the camera holder's local pose and the field of view.
struct CameraPOVData {
    std::string Name;
    Engine::Vector3 CameraLocalPosition{0, 0, 0};
    Engine::Quaternion CameraLocalRotation = Engine::kIdentity;
    float FOV = 60;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Name", Name);
        Engine::Field(v, "CameraLocalPosition", CameraLocalPosition);
        Engine::Field(v, "CameraLocalRotation", CameraLocalRotation);
        Engine::Field(v, "FOV", FOV);
    }
};

// A place the camera flies to and stays at for a while during a focus run.
struct CameraFocusPoint {
    Engine::Ref<Engine::Transform> Point;
    bool CopyPointRotation = false;
    float MoveDuration = 1;
    float OnReachedPointFocusDuration = 0.5f;
    std::string POV_Name;  // empty: keep the point of view

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Point", Point);
        Engine::Field(v, "CopyPointRotation", CopyPointRotation);
        Engine::Field(v, "MoveDuration", MoveDuration);
        Engine::Field(v, "OnReachedPointFocusDuration", OnReachedPointFocusDuration);
        Engine::Field(v, "POV_Name", POV_Name);
    }
};

}  // namespace Game::Core
