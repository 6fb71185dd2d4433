#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/feel/FloorArcs.h"

class VisionSector;

namespace Game::Feel {

// Beside the creature: while a guard's fan holds it, a mark pops up over it facing the camera with a
// short sound, and a ring on the floor around it runs down to the moment the fan holding it longest
// blinks.
class SpottedCue final : public Engine::Component {
    VELMORA_COMPONENT(SpottedCue)
public:
    static inline Engine::Event<> OnShown{"SpottedCue.OnShown"};
    static inline Engine::Event<> OnHidden{"SpottedCue.OnHidden"};

    Engine::Ref<Engine::Transform> mark;   // the sign over the creature's head
    Engine::Ref<Engine::MeshFilter> ring;  // its floor ring, drawn from this object's mesh
    std::string sound = "spotted";
    float ringRadius = 0.8f;
    float ringWidth = 0.12f;
    Engine::Color ringTrack{1, 1, 1, 0.25f};
    Engine::Color ringArc{1, 0.3f, 0.2f, 0.95f};
    float popTime = 0.2f;          // seconds for the mark to grow in
    float markHeight = 1.3f;       // metres over the creature's feet
    float markLift = 0.6f;         // metres towards the screen's top, times the mark's scale
    float referenceDistance = 13;  // camera distance at which the mark has its own size

    // The fan that holds the creature longest, or none.
    VisionSector* holder() const { return holder_; }
    bool shown() const { return shown_; }
    // The ring's part still drawn, from 1 at the fan's opening to 0 at its blink.
    float remaining() const { return remaining_; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void BuildRing(float part);
    float MarkScale() const;
    static const Engine::Camera* MainCamera();

    VisionSector* holder_ = nullptr;
    bool shown_ = false;
    float remaining_ = 0;
    float shownAt_ = 0;
    Engine::Mesh ringMesh_;
    FloorArcs arcs_;
};

}  // namespace Game::Feel
