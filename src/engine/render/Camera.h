#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
};

// Looks along its object's forward axis. Screen points are pixels with the origin at the bottom left;
// their z is the distance in front of the camera in world units.
class Camera final : public Component {
    VELMORA_COMPONENT(Camera)
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;  // cameras draw in increasing depth

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    int pixelWidth() const;  // the screen's size
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
