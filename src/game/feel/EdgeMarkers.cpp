/*
 * Points the player at things off screen by placing UI marks on a frame inside the canvas. Start
 * gathers the guards and a door once; LateUpdate then reads those lists, works out the canvas
 * scale and hands each world point to Mark. Mark projects the point through the camera and lets
 * PlaceOnEdge do the geometry, which touches no scene state. A mark whose point is already on
 * screen is hidden.
 */
#include "game/feel/EdgeMarkers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "game/camera/CameraController.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/DoorOpener.h"

namespace Game::Feel {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMarkHeight = 1;  // metres over the feet that the mark looks at

void Hide(Engine::RectTransform* mark) {
    if (mark && mark->gameObject().activeSelf()) mark->gameObject().SetActive(false);
}
}  // namespace

// The line from the frame's middle is stretched or shrunk until it meets the nearer frame side.
// With size 1920 × 1080, inset 90 and topInset 480, the middle is (960, 345) and the half size
// (870, 255); the point (2960, 845) gives factors 0.435 and 0.51, so the mark lands at (1830,
// 562.5).
EdgePlace PlaceOnEdge(Engine::Vector2 point, bool behind, Engine::Vector2 size, float inset, float topInset,
                      float margin) {
    const Engine::Vector2 lo{inset, inset}, hi{size.x - inset, size.y - topInset};
    const Engine::Vector2 middle = (lo + hi) * 0.5f;
    Engine::Vector2 along = point - middle;
    if (behind) along = -along;  // a point behind the camera projects mirrored through the middle
    EdgePlace place;
    // Tested against the whole canvas less the margin, not against the frame: a point in the band
    // kept free for the HUD still counts as inside.
    place.inside =
        !behind && point.x >= margin && point.x <= size.x - margin && point.y >= margin && point.y <= size.y - margin;
    // A point on the middle has no direction, so it is given straight down, an angle of -90.
    if (glm::dot(along, along) < 1e-6f) along = {0, -1};
    place.angle = std::atan2(along.y, along.x) * kRadToDeg;
    // Insets wider than the canvas would make this negative and throw the mark to the opposite
    // side; at zero the frame shrinks to its middle instead.
    const Engine::Vector2 half = glm::max((hi - lo) * 0.5f, Engine::Vector2{0, 0});
    // An axis with almost no movement never reaches its side, so infinity leaves the choice to the
    // other axis.
    const float sx = std::abs(along.x) > 1e-6f ? half.x / std::abs(along.x) : INFINITY;
    const float sy = std::abs(along.y) > 1e-6f ? half.y / std::abs(along.y) : INFINITY;
    place.position = place.inside ? point : middle + along * std::min(sx, sy);
    return place;
}

void EdgeMarkers::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "exitArrow", exitArrow);
    Engine::Field(v, "guardMarks", guardMarks);
    Engine::Field(v, "inset", inset);
    Engine::Field(v, "topInset", topInset);
    Engine::Field(v, "margin", margin);
}

void EdgeMarkers::Start() {
    Core::GatherInActiveScene(guards_);
    std::vector<DoorOpener*> doors;
    Core::GatherInActiveScene(doors);
    door_ = doors.empty() ? nullptr : doors.front();
    Hide(exitArrow.Get());
    for (const auto& ref : guardMarks) Hide(ref.Get());
}

bool EdgeMarkers::Mark(Engine::RectTransform* mark, const Engine::Vector3& world, Engine::Vector2 canvas,
                       float pixelsToCanvas) const {
    if (!mark) return false;
    const Engine::Camera* camera = CameraController::Instance() ? CameraController::Instance()->Camera() : nullptr;
    if (!camera) {
        Hide(mark);
        return false;
    }
    const Engine::Vector3 p = camera->WorldToScreenPoint(world + Engine::Vector3{0, kMarkHeight, 0});
    const EdgePlace place =
        PlaceOnEdge(Engine::Vector2{p.x, p.y} * pixelsToCanvas, p.z <= 0, canvas, inset, topInset, margin);
    if (place.inside) {
        Hide(mark);
        return false;
    }
    // Shown before it is placed, and only switched when its state really changes, as this runs
    // every frame.
    if (!mark->gameObject().activeSelf()) mark->gameObject().SetActive(true);
    mark->anchoredPosition = place.position;
    mark->transform().SetLocalRotation(Engine::Euler({0, 0, place.angle}));
    return true;
}

void EdgeMarkers::LateUpdate() {
    const auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    const Engine::Camera* camera = CameraController::Instance() ? CameraController::Instance()->Camera() : nullptr;
    if (!rect || !camera || camera->pixelWidth() <= 0) return;
    const Engine::Vector2 canvas{rect->rect().width, rect->rect().height};
    // One factor serves both axes, so the canvas needs the proportions of the camera's picture. A
    // canvas 1920 wide over 960 pixels gives 2.
    const float pixelsToCanvas = canvas.x / static_cast<float>(camera->pixelWidth());

    const bool exitWanted = door_ && door_->IsOpen() && !door_->DidEscape();
    if (exitWanted)
        Mark(exitArrow.Get(), door_->transform().position(), canvas, pixelsToCanvas);
    else
        Hide(exitArrow.Get());

    // Upright, the whole width shows and the guards above and below are a swipe away.
    const bool wide = canvas.x > canvas.y;
    // Counts marks shown, not guards looked at: a guard on screen leaves its slot to the next one.
    // If the second of three guards is on screen, the first and third take marks 0 and 1.
    size_t used = 0;
    for (const BaseEnemy* guard : guards_) {
        if (!wide || used >= guardMarks.size()) break;
        if (guard->IsDead()) continue;
        if (Mark(guardMarks[used].Get(), guard->transform().position(), canvas, pixelsToCanvas)) ++used;
    }
    // Clears marks left from earlier frames, and all of them when the canvas is not wide.
    for (size_t i = used; i < guardMarks.size(); ++i) Hide(guardMarks[i].Get());
}

}  // namespace Game::Feel
