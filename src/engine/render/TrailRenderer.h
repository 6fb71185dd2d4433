#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"

namespace Engine {

// A ribbon behind a moving object. While emitting it records the object's position whenever it has
// moved minVertexDistance; points fade out `time` seconds (game time) after they were recorded.
// The ribbon turns to face the camera; width and colour run from the head (start) to the tail (end).
class TrailRenderer final : public Component {
    VELMORA_COMPONENT(TrailRenderer)
public:
    static constexpr size_t kMaxPoints = 256;

    float time = 0.5f;
    float startWidth = 0.3f, endWidth = 0;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        Vector3 position;
        float time;
    };
    // Oldest first; the head (the object's position now) is not stored.
    size_t pointCount() const { return count_; }
    const Point& point(size_t i) const { return points_[(first_ + i) % kMaxPoints]; }
    void Clear() { count_ = 0; }
    // Drops expired points and records the current position; run once per frame after LateUpdate.
    void Record(float now);
    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> points_;  // a ring of kMaxPoints
    size_t first_ = 0, count_ = 0;
    LiveList<TrailRenderer>::Room listRoom_;
};

}  // namespace Engine
