/*
 * Picks the live virtual camera and moves the real one to its shot. Drive takes the pose from
 * shotPosition and shotRotation, which add the CameraNoise shake to the object's transform, and
 * during a blend mixes it with the pose saved at the change of shot. UpdatePose and Advance must
 * have run for the frame first, because Drive only reads what they leave behind.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

CameraNoise* VirtualCamera::noise() const { return gameObject().GetComponent<CameraNoise>(); }

void VirtualCamera::UpdatePose() {
    Transform& t = transform();
    if (Transform* f = follow.Get()) t.SetPosition(f->position() + followOffset);
    if (Transform* l = lookAt.Get()) {
        // Measured from the position that follow has just set, so the two steps cannot be swapped.
        // A target within 1e-5 units gives no usable direction, and the rotation stays as it was.
        const Vector3 dir = l->position() + lookAtOffset - t.position();
        if (glm::dot(dir, dir) > 1e-10f) t.SetRotation(LookRotation(dir));
    }
}

Vector3 VirtualCamera::shotPosition() const {
    const CameraNoise* n = noise();
    // The offset is turned by the camera's rotation, so the shake runs along its own axes. The
    // transform itself is not changed.
    return transform().position() + (n && n->enabled() ? transform().rotation() * n->positionOffset() : Vec3::zero);
}

Quaternion VirtualCamera::shotRotation() const {
    const CameraNoise* n = noise();
    return n && n->enabled() ? transform().rotation() * Euler(n->rotationOffset()) : transform().rotation();
}

// Null when the list is empty. The >= lets a later entry win a tie: priorities 10, 20, 20 give the
// third.
VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : LiveList<VirtualCamera>::All())
        if (!best || v->priority >= best->priority) best = v;
    return best;
}

void VirtualCamera::Reflect(FieldVisitor& v) {
    Field(v, "priority", priority);
    Field(v, "follow", follow);
    Field(v, "lookAt", lookAt);
    Field(v, "followOffset", followOffset);
    Field(v, "lookAtOffset", lookAtOffset);
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "orthographicSize", orthographicSize);
}

void VirtualCamera::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<VirtualCamera>::Add(this);
}
void VirtualCamera::OnDisable() { LiveList<VirtualCamera>::Remove(this); }

// Accumulating the phase lets the frequency change without a jump in the shake.
void CameraNoise::Advance(float realSeconds) { phase_ += realSeconds * frequency * frequencyGain; }

Vector3 CameraNoise::Sample() const {
    // Three incommensurate sines per axis: smooth, never periodic in practice, deterministic.
    auto wave = [this](float a, float b, float c) {
        constexpr float k2Pi = 6.2831853f;
        // The weights add up to 1, which keeps each axis within [-1, 1].
        return 0.6f * std::sin(k2Pi * phase_ + a) + 0.3f * std::sin(k2Pi * 2.37f * phase_ + b) +
               0.1f * std::sin(k2Pi * 5.13f * phase_ + c);
    };
    return {wave(0.0f, 1.3f, 2.1f), wave(2.7f, 0.4f, 4.4f), wave(5.1f, 3.3f, 0.9f)};
}

Vector3 CameraNoise::positionOffset() const { return Sample() * positionAmplitude * amplitudeGain; }
Vector3 CameraNoise::rotationOffset() const {
    // x and y trade waves here, while z keeps the one positionOffset uses.
    return Vector3{Sample().y, Sample().x, Sample().z} * rotationAmplitude * amplitudeGain;
}

void CameraNoise::Reflect(FieldVisitor& v) {
    Field(v, "amplitudeGain", amplitudeGain);
    Field(v, "frequencyGain", frequencyGain);
    Field(v, "positionAmplitude", positionAmplitude);
    Field(v, "rotationAmplitude", rotationAmplitude);
    Field(v, "frequency", frequency);
}

void CameraDirector::Drive(float realDeltaTime) {
    VirtualCamera* live = VirtualCamera::Live();
    Camera* cam = gameObject().GetComponent<Camera>();
    if (!live || !cam) return;
    Transform& t = transform();
    if (!(active_ == live)) {
        if (active_.Id() && blendTime > 0) {  // a change of shot, not the first one
            blending_ = true;
            blendElapsed_ = 0;
            // Taken from the real camera, not the old shot, so a change in the middle of a blend
            // goes on from the pose it has reached.
            fromPosition_ = t.position();
            fromRotation_ = t.rotation();
            fromFov_ = cam->fieldOfView;
            fromSize_ = cam->orthographicSize;
        }
        active_ = live;
    }
    Vector3 pos = live->shotPosition();
    Quaternion rot = live->shotRotation();
    float fov = live->fieldOfView, size = live->orthographicSize;
    if (blending_) {
        blendElapsed_ += realDeltaTime;
        const float x = Clamp01(blendElapsed_ / blendTime);
        // Smoothstep, with zero slope at both ends: 0.125 s into a 0.5 s blend, x = 0.25 and w =
        // 0.0625 * 2.5 = 0.156.
        const float w = x * x * (3 - 2 * x);
        // The end point is this frame's shot, so the blend follows a moving camera and lands on it
        // at w = 1.
        pos = glm::mix(fromPosition_, pos, w);
        rot = Slerp(fromRotation_, rot, w);
        fov = Lerp(fromFov_, fov, w);
        size = Lerp(fromSize_, size, w);
        blending_ = x < 1;
    }
    t.SetPositionAndRotation(pos, rot);
    cam->fieldOfView = fov;
    cam->orthographicSize = size;
}

void CameraDirector::Reflect(FieldVisitor& v) { Field(v, "blendTime", blendTime); }

void CameraDirector::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<CameraDirector>::Add(this);
}
void CameraDirector::OnDisable() { LiveList<CameraDirector>::Remove(this); }

}  // namespace Engine
