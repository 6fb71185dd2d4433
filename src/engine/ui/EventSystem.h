#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
};

// Turns the platform's touches into pointer events on UI objects, every frame before Update (the
// UIPointer frame system; several event systems dispatch in the order they were created).
class EventSystem final : public Component {
    VELMORA_COMPONENT(EventSystem)
public:
    float dragThreshold = 10;  // pixels a pointer moves before a drag begins

    // The enabled event system, if any.
    static EventSystem* current();
    // Every raycast target under the screen point, topmost first: higher canvas sort order first,
    // then later in the hierarchy (drawn later) first. Groups that do not block raycasts let
    // pointers through their subtree.
    static void RaycastAll(const Vector2& screen, std::vector<RaycastResult>& out);
    static bool IsPointerOverUI(const Vector2& screen);
    // The object a press at the screen point goes to (its pointer-down handler, else its click
    // handler), or null when the topmost hit takes no press.
    static GameObject* PressTarget(const Vector2& screen);

    // One pointer change; the frame's dispatch feeds every touch through here.
    void ProcessPointer(int pointerId, TouchPhase phase, const Vector2& position);
    void Reflect(FieldVisitor& v) override;

    // Every started, live event system's share of the frame's touches.
    static void DispatchFrame();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int id = -1;
        Vector2 position{0, 0}, pressPosition{0, 0};
        Ref<GameObject> press, click, drag;
        bool dragging = false;
    };
    Pointer* Find(int id, bool create);
    Pointer pointers_[Input::kMaxTouches];
    std::vector<RaycastResult> hits_;
};

}  // namespace Engine
