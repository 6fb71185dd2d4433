/*
 * Turns a camera object's transform and lens fields into view and projection matrices, and
 * converts points between world space and screen pixels. The screen size feeds the aspect ratio,
 * so both matrices and both directions of conversion agree on the same viewport. Picking goes
 * backwards through the inverse of the two matrices, and ScreenToWorldPoint builds on the ray this
 * gives. Enabled cameras keep themselves in a shared live list, which is where main() looks.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Camera* Camera::main() {
    auto& all = LiveList<Camera>::All();
    for (Camera* c : all)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

// At least 1, so that aspect() never divides by zero while the screen has no size.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it or a parent does not distort the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // With size 5 and aspect 0.5 the view spans -2.5..2.5 across and -5..5 up.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    const Vector2 ndc{clip.x / w, clip.y / w};
    // The z is view depth, not clip depth: negative means the point is behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray's direction has unit length; the screen z is measured along the view axis.
    const float along = glm::dot(ray.direction, transform().forward());
    // An orthographic ray starts on the near plane, already nearClipPlane deep: for z 10 and near
    // 0.3 it moves 9.7.
    if (orthographic) return ray.origin + transform().forward() * (screen.z - nearClipPlane);
    // For z 10 and along 0.8 the point lies 12.5 down the ray, which is 10 deep.
    return ray.origin + ray.direction * (screen.z / along);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Pixels to -1..1: x 135 on a 540-wide screen gives -0.5.
    const Vector2 ndc{screen.x / static_cast<float>(pixelWidth()) * 2 - 1,
                      screen.y / static_cast<float>(pixelHeight()) * 2 - 1};
    const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vector4 nearPoint = inv * Vector4(ndc, -1, 1);
    Vector4 farPoint = inv * Vector4(ndc, 1, 1);
    const Vector3 n = Vector3(nearPoint) / nearPoint.w, f = Vector3(farPoint) / farPoint.w;
    if (orthographic) return {n, transform().forward()};
    // From the camera's position, as a pinhole camera sees it.
    return {transform().position(), SafeNormalize(f - n)};
}

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "orthographic", orthographic);
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "orthographicSize", orthographicSize);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "backgroundColor", backgroundColor);
    Field(v, "depth", depth);
}

void Camera::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<Camera>::Add(this);
}
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

}  // namespace Engine
