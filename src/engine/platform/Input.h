#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
VELMORA_ENUM(TouchPhase, {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4})

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;          // real seconds since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftAlt,
    RightAlt,
    Count
};
// "Left", "Space", "A", "Alpha1"...; Key::None when the name is unknown.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

// Raw pointer changes, from SDL finger events, the left mouse button or an input script.
enum class PointerChange { Down, Move, Up, Cancel };

// Sees every pointer and key change as it is queued, and each frame's start (an input recorder).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnPointer(int fingerId, PointerChange change, Vector2 position) = 0;
    virtual void OnKey(Key key, bool down) = 0;
    // Before the queued changes take effect.
    virtual void OnBeginFrame() = 0;
};

// The per-frame input state. Touches are rebuilt once per frame, before any component runs.
// On desktop the left mouse button is touch 0.
class Input {
public:
    static constexpr int kMaxTouches = 10;

    static int touchCount();
    static const Touch& GetTouch(int index);  // index in [0, touchCount())
    static Vector2 mousePosition();           // pixels, origin bottom-left
    static bool GetMouseButton(int button);   // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // True on desktop too: the mouse feeds the touch list there.
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static Vector2 GamepadLeftStick();  // x right, y up, each in [-1, 1], dead zone applied

    // Engine side. Changes queue up and take effect at the next BeginFrame.
    static void QueuePointer(int fingerId, PointerChange change, Vector2 position);
    static void QueueKey(Key key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);
    static void SetGamepad(bool present, Vector2 leftStick);
    // Cancels every touch and releases every key and button: after a focus loss their up events
    // go to another window.
    static void ReleaseAll();
    // One observer at a time; null stops observing.
    static void SetObserver(InputObserver* observer);
    // Rebuilds the touch list and the pressed-this-frame flags from the queued changes.
    static void BeginFrame(float deltaTime);
    static void Reset();
};

}  // namespace Engine
