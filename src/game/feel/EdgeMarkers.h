#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class BaseEnemy;
class DoorOpener;

namespace Game::Feel {

// Where a mark for a point seen at `point` (canvas units from the bottom-left; `behind` when it lies
// behind the camera) goes on a canvas of `size`: on the frame `inset` in from the edges (`topInset`
// from the top, under the HUD), along the line from the frame's middle towards the point. `inside`
// tells whether the point shows on screen, `margin` or more in from its edges, in which case no mark
// is needed.
struct EdgePlace {
    Engine::Vector2 position{0, 0};
    float angle = 0;  // degrees anticlockwise from the right, pointing from the middle to the point
    bool inside = false;
};
EdgePlace PlaceOnEdge(Engine::Vector2 point, bool behind, Engine::Vector2 size, float inset, float topInset,
                      float margin);

// On a full-screen rectangle of the level's canvas: once the exit is open, an arrow at the screen's
// edge points to it while it is off screen; in a wide window, every standing guard off screen gets a
// small mark on the edge on its side.
class EdgeMarkers final : public Engine::Component {
    VELMORA_COMPONENT(EdgeMarkers)
public:
    Engine::Ref<Engine::RectTransform> exitArrow;
    std::vector<Engine::Ref<Engine::RectTransform>> guardMarks;  // as many guards as can be marked at once
    float inset = 90;                                            // canvas units from the sides and the bottom
    float topInset = 480;                                        // from the top, clear of the HUD and its notices
    float margin = 40;                                           // a point this near the screen's edge counts as off it

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Places `mark` for the world point, or hides it; true when shown.
    bool Mark(Engine::RectTransform* mark, const Engine::Vector3& world, Engine::Vector2 canvas,
              float pixelsToCanvas) const;

    std::vector<BaseEnemy*> guards_;
    DoorOpener* door_ = nullptr;
};

}  // namespace Game::Feel
