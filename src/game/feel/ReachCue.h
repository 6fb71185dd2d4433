#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/feel/FloorArcs.h"

class BaseEnemy;

namespace Game::Feel {

// Beside the creature: under each standing guard near it, a half ring on the floor behind the guard
// shows where a takedown comes from. A guard the creature could take down now (within the dash's
// reach, at its back, nothing between) gets a full gold ring; one whose cone holds the creature in
// front of it pulses its half ring, saying why the push did nothing and where to go instead.
class ReachCue final : public Engine::Component {
    VELMORA_COMPONENT(ReachCue)
public:
    enum class Look { Hint, Ready, Blocked };

    Engine::Ref<Engine::MeshFilter> rings;
    float showDistance = 4;  // metres from a guard within which its back is shown
    float ringRadius = 0.95f;
    float ringWidth = 0.16f;
    Engine::Color hintColor{1, 1, 1, 0.4f};
    Engine::Color readyColor{1, 0.82f, 0.25f, 0.95f};
    Engine::Color blockedColor{1, 0.35f, 0.3f, 0.9f};
    float pulse = 3;  // blinks per second of the blocked half ring, in real time

    // How `guard` would be marked with the creature at `creature`, or false when it is not marked.
    bool Classify(const BaseEnemy& guard, const Engine::Vector3& creature, Look& look) const;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static constexpr int kMaxGuards = 16;
    static constexpr int kSegments = 24;  // per half ring

    void AddArc(const Engine::Vector3& at, float fromAngle, float span, const Engine::Color& colour);

    std::vector<BaseEnemy*> guards_;
    float reach_ = 1;
    int obstacles_ = 0;
    Engine::Mesh mesh_;
    FloorArcs arcs_;
};

}  // namespace Game::Feel
