/*
 * Collects raw pointer, key and mouse changes in a queue and turns them into one steady picture
 * per frame. The queueing calls only append; BeginFrame drains the queue in order, updates the
 * shared InputState and rebuilds the touch list, so touches, keys and buttons read the same until
 * the next BeginFrame. A pointer change that cannot be shown yet stays queued for the following
 * frame. The gamepad stick and the touch support flag bypass the queue and change at once.
 */
#include "engine/platform/Input.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/ClassState.h"

namespace Engine {
namespace {
// A finger that is down, or that ended in the current frame: it stays listed for that one frame so
// that its last phase can be read.
struct Pointer {
    int id = 0;
    Vector2 position{0, 0}, previous{0, 0};
    TouchPhase phase = TouchPhase::Began;
    bool changedThisFrame = false;  // began, ended or canceled in the current frame
};

// One queued change; `type` decides which other fields mean anything. Key and button codes must be
// range-checked before they are queued, because Apply indexes the state arrays with them directly.
struct RawEvent {
    enum class Type { Pointer, Key, MouseButton, MouseMove } type;
    int code = 0;  // finger id, key, button
    PointerChange change = PointerChange::Down;
    bool down = false;
    Vector2 position{0, 0};
};

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

struct InputState {
    std::vector<RawEvent> queue, deferred;
    std::vector<Pointer> pointers;
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    Vector2 mouse{0, 0};
    Vector2 queuedMouse{0, 0};  // the latest position queued, where a click lands
    Vector2 stick{0, 0};
    bool touchSupported = true;
    InputObserver* observer = nullptr;
    InputState() {
        queue.reserve(256);
        deferred.reserve(256);
        pointers.reserve(Input::kMaxTouches);
    }
};
// Built on first use, so static objects in other source files may reach it during start-up in any
// order.
InputState& S() {
    static InputState s;
    return s;
}

Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

bool Ending(const Pointer& p) { return p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled; }

// Returns false when the change must wait for the next frame: a pointer shows one phase change
// per frame, so a tap shorter than a frame is still seen as began, then ended.
bool ApplyPointer(const RawEvent& e) {
    auto& s = S();
    Pointer* p = FindPointer(e.code);
    // Down and Up queued in the same frame: Down adds the pointer with changedThisFrame set, so Up
    // is refused here and shows as Ended one frame later. A new Down after an Up waits too, until
    // the ended pointer is gone. A Move after Down passes, since it changes no phase.
    if (p && p->changedThisFrame && (Ending(*p) || e.change == PointerChange::Up || e.change == PointerChange::Cancel))
        return false;
    switch (e.change) {
        // A finger already down is only moved. One beyond kMaxTouches is dropped, and its later
        // changes find no pointer and do nothing.
        case PointerChange::Down:
            if (p) {
                p->position = e.position;
            } else if (s.pointers.size() < Input::kMaxTouches) {
                s.pointers.push_back({e.code, e.position, e.position, TouchPhase::Began, true});
            }
            break;
        case PointerChange::Move:
            if (p) p->position = e.position;
            break;
        case PointerChange::Up:
        case PointerChange::Cancel:
            if (p) {
                p->position = e.position;
                p->phase = e.change == PointerChange::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                p->changedThisFrame = true;
            }
            break;
    }
    return true;
}

void Apply(const RawEvent& e) {
    auto& s = S();
    switch (e.type) {
        case RawEvent::Type::Key:
            // Only a real change raises a flag, so a repeated down for a held key does not count
            // as a new press. Down and up within one frame raise both flags and leave the key
            // itself released.
            if (s.key[e.code] != e.down) (e.down ? s.keyDown : s.keyUp)[e.code] = true;
            s.key[e.code] = e.down;
            break;
        case RawEvent::Type::MouseButton:
            if (s.button[e.code] != e.down) (e.down ? s.buttonDown : s.buttonUp)[e.code] = true;
            s.button[e.code] = e.down;
            break;
        case RawEvent::Type::MouseMove: s.mouse = e.position; break;
        case RawEvent::Type::Pointer: break;
    }
}

// Excludes None and Count, so an index that passes fits the key arrays; the getters answer false
// for anything else.
bool ValidKey(Key k) { return k > Key::None && k < Key::Count; }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

int Input::touchCount() { return S().touchCount; }
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= S().touchCount)
        throw std::out_of_range(fmt::format("Input::GetTouch({}): {} touches this frame", index, S().touchCount));
    return S().touches[static_cast<size_t>(index)];
}
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().button[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonUp[b]; }
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }
bool Input::GetKey(Key k) { return ValidKey(k) && S().key[int(k)]; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().keyDown[int(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().keyUp[int(k)]; }
Vector2 Input::GamepadLeftStick() { return S().stick; }

void Input::QueuePointer(int fingerId, PointerChange change, Vector2 position) {
    if (InputObserver* o = S().observer) o->OnPointer(fingerId, change, position);
    S().queue.push_back({RawEvent::Type::Pointer, fingerId, change, false, position});
}
void Input::QueueKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    if (InputObserver* o = S().observer) o->OnKey(key, down);
    S().queue.push_back({RawEvent::Type::Key, int(key), PointerChange::Down, down, {}});
}
// The left button is touch 0, so desktop play goes through the same touch list as a phone.
void Input::QueueMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto& s = S();
    s.queue.push_back({RawEvent::Type::MouseButton, button, PointerChange::Down, down, {}});
    // The button event carries no position, and `mouse` lags behind until BeginFrame, so the touch
    // takes the latest queued position.
    if (button == 0) QueuePointer(0, down ? PointerChange::Down : PointerChange::Up, s.queuedMouse);
}
void Input::SetMousePosition(Vector2 position) {
    auto& s = S();
    s.queuedMouse = position;
    s.queue.push_back({RawEvent::Type::MouseMove, 0, PointerChange::Move, false, position});
    QueuePointer(0, PointerChange::Move, position);  // moves only a pointer that is down
}
void Input::SetGamepad(bool present, Vector2 leftStick) {
    S().stick = present ? leftStick : Vector2{0, 0};
}

void Input::ReleaseAll() {
    auto& s = S();
    for (const Pointer& p : s.pointers) QueuePointer(p.id, PointerChange::Cancel, p.position);
    for (int k = 0; k < kKeys; ++k)
        if (s.key[k]) QueueKey(static_cast<Key>(k), false);
    // Pushed directly, because QueueMouseButton would also queue an Up for finger 0, whose touch
    // already gets a Cancel above.
    for (int b = 0; b < kButtons; ++b)
        if (s.button[b]) s.queue.push_back({RawEvent::Type::MouseButton, b, PointerChange::Down, false, {}});
}

void Input::SetObserver(InputObserver* observer) { S().observer = observer; }

void Input::BeginFrame(float deltaTime) {
    auto& s = S();
    if (s.observer) s.observer->OnBeginFrame();
    // Must come before the queue is drained: a waiting Down for the same finger then starts a new
    // touch instead of finding the ended one.
    std::erase_if(s.pointers, [](const Pointer& p) { return Ending(p); });
    for (auto& p : s.pointers) {
        p.previous = p.position;
        p.changedThisFrame = false;
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);

    s.deferred.clear();
    for (const RawEvent& e : s.queue) {
        if (e.type != RawEvent::Type::Pointer) {
            Apply(e);
            continue;
        }
        // Once one change of a pointer waits, its later changes wait behind it.
        const bool blocked =
            std::any_of(s.deferred.begin(), s.deferred.end(), [&](const RawEvent& d) { return d.code == e.code; });
        if (blocked || !ApplyPointer(e)) s.deferred.push_back(e);
    }
    // The waiting changes become the head of the next frame's queue, ahead of whatever is queued
    // from now on. The swap also keeps the capacity of both buffers.
    std::swap(s.queue, s.deferred);

    s.touchCount = 0;
    for (auto& p : s.pointers) {
        // A phase set in this frame stands; otherwise movement decides it. A finger put down at
        // (10, 10) and moved to (14, 10) in the same frame stays Began, with a delta of (4, 0).
        if (!p.changedThisFrame) p.phase = p.position != p.previous ? TouchPhase::Moved : TouchPhase::Stationary;
        s.touches[s.touchCount++] = {p.id, p.position, p.position - p.previous, deltaTime, p.phase};
    }
}

void Input::Reset() {
    auto& s = S();
    // Also drops the observer, discards changes still queued and turns touch support back on.
    s = InputState{};
}

namespace {
const ClassState kClassState{&Input::Reset};
}  // namespace

}  // namespace Engine
