/*
 * Turns touches into pointer events on UI objects. Once a frame DispatchFrame hands the touches to
 * the usable event systems, whose ProcessPointer keeps a slot for a finger from its press to its
 * release. A press raycasts for the topmost graphic, climbs its parents to find who handles
 * presses, clicks and drags, and stores those objects in the slot; later phases send to the stored
 * objects, wherever the finger is by then. The raycast walks canvases and graphics against the
 * drawing order, so the first hit is the one on top.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Room.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Depth-first, parents before children: the drawing order. A nested canvas draws with its parent.
void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
    // An inactive object ends the descent for its whole subtree, while a disabled graphic is
    // merely left out and its children are still visited.
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroying()) out.push_back(g);
    for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

namespace {

bool InsideShape(const Graphic& g, const Vector2& screen) {
    const RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!rt->ScreenToLocal(screen, local)) return false;
    const Rect r = rt->rect();
    // The edges count as inside, so a point on the shared edge of two touching rectangles is
    // within both.
    const bool inside = local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
    return inside && g.HitsShape(local, r);
}

// A cut-out on a child object lets pointers through its hole.
bool Hits(const Graphic& g, const Vector2& screen) {
    // Only cut-outs on direct children matter, and only where the point lies inside the cut-out's
    // own shape; beside the hole the graphic is still hit.
    if (!InsideShape(g, screen)) return false;
    for (Transform* child : g.transform().children())
        if (child->gameObject().activeInHierarchy())
            for (auto& c : child->gameObject().components())
                if (auto* cut = dynamic_cast<Graphic*>(c.get());
                    cut && cut->isCutout() && cut->enabled() && InsideShape(*cut, screen))
                    return false;
    return true;
}

// The first object from `go` up through its parents with an enabled component of handler type H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    // A null start gives null, so callers can pass on the result of a raycast that hit nothing.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// The handlers are gathered first (a handler may change the component list), on the stack unless
// an object has more than a few: a drag sends an event every frame.
template <class H, class F>
void Send(GameObject* go, F&& call) {
    if (!go) return;
    constexpr size_t kOnStack = 8;
    H* first[kOnStack];
    std::vector<H*> more;
    size_t count = 0;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) {
            if (count < kOnStack)
                first[count] = h;
            else
                more.push_back(h);
            // Counts the handlers in both stores: with ten, eight are in first, two in more and
            // count is 10, which is why the loop below is also bounded by kOnStack.
            ++count;
        }
    // Who gets the event was settled above, so a handler disabled by an earlier one in this loop
    // is still called.
    for (size_t i = 0; i < count && i < kOnStack; ++i) call(*first[i]);
    for (H* h : more) call(*h);
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& all = LiveList<EventSystem>::All();
    return all.empty() ? nullptr : all.front();
}

void EventSystem::RaycastAll(const Vector2& screen, std::vector<RaycastResult>& out) {
    out.clear();
    // These lists keep their capacity between calls. They are shared, so nothing called from the
    // loops below may raycast again.
    static std::vector<Canvas*> canvases;
    static std::vector<Graphic*> graphics;
    KeepRoom(graphics, Graphic::Existing());
    Canvas::RootCanvases(canvases);
    // Backwards through the drawing order, so that out starts with the topmost graphic; callers
    // rely on front() being that one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        graphics.clear();
        CollectGraphics(canvas->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            // A cut-out is never a hit itself; it takes effect only through Hits on its parent's
            // graphic.
            if (graphic.isCutout() || !graphic.raycastTarget || !CanvasGroup::On(graphic.gameObject()).blocksRaycasts)
                continue;
            if (Hits(graphic, screen)) out.push_back({&graphic, &graphic.gameObject(), canvas});
        }
    }
}

bool EventSystem::IsPointerOverUI(const Vector2& screen) {
    static std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return !hits.empty();
}

GameObject* EventSystem::PressTarget(const Vector2& screen) {
    static std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    // Only the topmost graphic counts: if neither it nor its parents handle pointers, the result
    // is null, even with a button underneath. ProcessPointer chooses its press the same way, and
    // the two must agree.
    GameObject* down = HandlerObject<IPointerDownHandler>(top);
    return down ? down : HandlerObject<IPointerClickHandler>(top);
}

EventSystem::Pointer* EventSystem::Find(int id, bool create) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    if (!create) return nullptr;
    // A negative id marks a free slot, so real pointer ids must not be negative. With every slot
    // taken the new finger gets none.
    for (Pointer& p : pointers_)
        if (p.id < 0) {
            p = Pointer{};
            p.id = id;
            return &p;
        }
    return nullptr;
}

void EventSystem::ProcessPointer(int pointerId, TouchPhase phase, const Vector2& position) {
    const bool begins = phase == TouchPhase::Began;
    // Only a press may claim a slot; moves and releases of a finger that has none are dropped.
    Pointer* p = Find(pointerId, begins);
    if (!p) return;
    PointerEventData e;
    e.pointerId = pointerId;
    // Taken before the slot's position is overwritten below. A press has no earlier position to
    // compare with, so its delta is zero.
    e.delta = begins ? Vector2{0, 0} : position - p->position;
    e.position = position;
    p->position = position;

    if (begins) {
        RaycastAll(position, hits_);
        GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
        p->pressPosition = position;
        // The click object is stored apart from the press object, as they can differ: when an
        // inner object handles only presses and its parent only clicks, the release goes to the
        // inner one and the click to the parent.
        p->click = HandlerObject<IPointerClickHandler>(top);
        GameObject* down = HandlerObject<IPointerDownHandler>(top);
        p->press = down ? down : p->click.Get();  // as PressTarget names it
        p->drag = HandlerObject<IDragHandler>(top);
        p->dragging = false;
        e.pressPosition = position;
        e.pressed = p->press.Get();
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        return;
    }
    e.pressPosition = p->pressPosition;
    e.pressed = p->press.Get();
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // The distance is measured from the press, so slow movement adds up. With a threshold of
        // 10, moves to 6 and then 12 start the drag at 12, and the first OnDrag follows in the
        // same call with a delta of 6.
        if (!p->dragging && p->drag && glm::length(position - p->pressPosition) >= dragThreshold) {
            p->dragging = true;
            e.dragging = true;
            // The search climbs from the drag object, so the begin event may go to a parent of the
            // object that gets OnDrag.
            Send<IBeginDragHandler>(HandlerObject<IBeginDragHandler>(p->drag.Get()),
                                    [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        e.dragging = p->dragging;
        if (p->dragging && phase == TouchPhase::Moved)
            Send<IDragHandler>(p->drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    // Ended or canceled: up to the pressed object; a click when released over what was pressed.
    e.dragging = p->dragging;
    // The order is up, then click, then end of drag. A canceled touch gets the first and last but
    // no click.
    Send<IPointerUpHandler>(p->press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (phase == TouchPhase::Ended && p->click) {
        RaycastAll(position, hits_);
        GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
        // Handler objects are compared, not graphics, so pressing a button's label and releasing
        // on its background is still a click. A drag rules the click out even when it ends where
        // it began.
        if (HandlerObject<IPointerClickHandler>(top) == p->click.Get() && !p->dragging)
            Send<IPointerClickHandler>(p->click.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // The slot is given back only after this, since the sends above still read it.
    if (p->dragging)
        Send<IEndDragHandler>(HandlerObject<IEndDragHandler>(p->drag.Get()),
                              [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    *p = Pointer{};
}

namespace {
// In creation order, the order their Update used to run in.
std::vector<EventSystem*>& Created() {
    static std::vector<EventSystem*> all;
    return all;
}

class PointerDispatch final : public FrameSystem {
public:
    PointerDispatch() : FrameSystem(FrameSlot::UIPointer) {}
    void PreUpdate() override { EventSystem::DispatchFrame(); }
};
}  // namespace

void EventSystem::DispatchFrame() {
    auto& all = Created();
    const size_t count = all.size();  // one made by a handler starts next frame anyway
    // The size is checked again on each pass because a handler may destroy an event system, and
    // OnDestroy then shortens the list.
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        EventSystem* es = all[i];
        if (!es->isActiveAndEnabled() || !es->started() || es->IsDestroying() || es->gameObject().IsDestroying())
            continue;
        // Caught for each event system: a throwing handler costs this one its remaining touches of
        // the frame, while the next ones still get theirs.
        try {
            for (int t = 0; t < Input::touchCount(); ++t) {
                const Touch& touch = Input::GetTouch(t);
                es->ProcessPointer(touch.fingerId, touch.phase, touch.position);
            }
        } catch (const std::exception& e) {
            Log::Exception("pointer dispatch of {} on '{}': {}", es->TypeName(), es->TraceName(), e.what());
        }
    }
}

void EventSystem::Awake() {
    static PointerDispatch dispatch;
    Runtime::AddSystem(dispatch);
    // Listed from here until OnDestroy, even while disabled, so switching one off and on does not
    // change its turn. The LiveList below holds only enabled ones, and current() takes the first
    // of those.
    Created().push_back(this);
}

void EventSystem::OnDestroy() { std::erase(Created(), this); }

void EventSystem::Reflect(FieldVisitor& v) { Field(v, "dragThreshold", dragThreshold); }

void EventSystem::OnEnable() { LiveList<EventSystem>::Add(this); }
void EventSystem::OnDisable() { LiveList<EventSystem>::Remove(this); }

}  // namespace Engine
