#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class CameraNoise;

// A camera pose the director can hand the real camera to. The enabled one with the highest
// priority is live (on a tie, the one enabled last). It stands at `follow` + followOffset and looks
// at `lookAt` + lookAtOffset; without targets it keeps its own object's pose.
class VirtualCamera final : public Component {
    VELMORA_COMPONENT(VirtualCamera)
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 10, -6};
    Vector3 lookAtOffset{0, 0, 0};
    float fieldOfView = 60;
    float orthographicSize = 5;

    // The noise stage on the same object, if any.
    CameraNoise* noise() const;
    // Moves the object to its targets; the director calls it before reading the pose.
    void UpdatePose();
    // The pose with the noise stage's shake added.
    Vector3 shotPosition() const;
    Quaternion shotRotation() const;

    static VirtualCamera* Live();
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Procedural shake of a virtual camera: smooth noise scaled by the two gains. Its phase advances in
// real time, so slow motion does not slow the shake.
class CameraNoise final : public Component {
    VELMORA_COMPONENT(CameraNoise)
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vector3 positionAmplitude{0.15f, 0.15f, 0.05f};  // world units at gain 1
    Vector3 rotationAmplitude{1.5f, 1.5f, 1.0f};     // degrees at gain 1
    float frequency = 1;                             // cycles per second at gain 1

    void Advance(float realSeconds);
    Vector3 positionOffset() const;
    Vector3 rotationOffset() const;  // Euler degrees
    void Reflect(FieldVisitor& v) override;

private:
    Vector3 Sample() const;  // each axis in [-1, 1]
    float phase_ = 0;
};

// On the real camera: gives it the live virtual camera's pose, blending over blendTime seconds of
// real time (ease in and out) when the live camera changes. The first live camera is cut to.
class CameraDirector final : public Component {
    VELMORA_COMPONENT(CameraDirector)
public:
    float blendTime = 0.5f;

    VirtualCamera* activeCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }
    // Runs after LateUpdate every frame.
    void Drive(float realDeltaTime);
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> active_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    Vector3 fromPosition_{0, 0, 0};
    Quaternion fromRotation_ = kIdentity;
    float fromFov_ = 60, fromSize_ = 5;
};

}  // namespace Engine
