/*
 * Records a moving object's path in a fixed ring that is written by index, so Awake must size it
 * before Record runs. Old points leave at first_ and new ones go in at first_ + count_.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void TrailRenderer::Awake() { points_.resize(kMaxPoints); }

void TrailRenderer::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<TrailRenderer>::Add(this);
}
void TrailRenderer::OnDisable() { LiveList<TrailRenderer>::Remove(this); }

void TrailRenderer::Record(float now) {
    // Runs before the emitting check, so a stopped trail still fades. With time 0.5 and now 2.0, a
    // point from 1.4 goes and one from 1.6 ends the loop.
    while (count_ > 0 && now - point(0).time > time) {
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    if (!emitting) return;
    const Vector3 p = transform().position();
    if (count_ > 0) {
        const Vector3 d = p - point(count_ - 1).position;
        if (glm::dot(d, d) < minVertexDistance * minVertexDistance) return;
    }
    if (count_ == kMaxPoints) {  // full: the oldest point gives way
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    // If first_ was 3 in a full ring, it is now 4 with count_ 255, and (4 + 255) % 256 = 3 reuses
    // the freed slot.
    points_[(first_ + count_) % kMaxPoints] = {p, now};
    ++count_;
}

void TrailRenderer::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "startWidth", startWidth);
    Field(v, "endWidth", endWidth);
    Field(v, "startColor", startColor);
    Field(v, "endColor", endColor);
    Field(v, "minVertexDistance", minVertexDistance);
    Field(v, "emitting", emitting);
}

}  // namespace Engine
