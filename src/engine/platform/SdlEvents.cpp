/*
 * Drains SDL's event queue once per Pump and translates each event into calls on Input, Window and
 * Application. Pointer positions are turned into game pixels with y pointing up, and SDL's finger
 * ids are mapped to small slot numbers held in the static state. The gamepad is read after the
 * queue is empty, as a current state and not as events. Pump does nothing before Start succeeds,
 * and Stop closes the pad and clears the state.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace Engine {
namespace {
constexpr float kStickDeadZone = 0.2f;

struct EventState {
    bool started = false;
    SDL_GameController* pad = nullptr;
    // An entry counts only where fingerUsed is set for the same index; the zeros it starts with
    // are not ids.
    std::array<SDL_FingerID, Input::kMaxTouches> fingers{};  // SDL id per our finger id
    std::array<bool, Input::kMaxTouches> fingerUsed{};
};
EventState& S() {
    static EventState s;
    return s;
}

// SDL counts points from the top left; the game counts pixels from the bottom left.
Vector2 FromWindowPoint(int x, int y) {
    const float k = Window::PixelsPerPoint();
    // At 2 pixels per point on a screen 960 pixels high, a y of 100 points becomes 960 - 200 =
    // 760.
    return {x * k, Screen::height() - y * k};
}

// Returns the slot already held by this finger, or claims the lowest free one if asked. Gives -1
// when the finger is unknown and may not claim, or when all slots are taken.
int FingerSlot(SDL_FingerID id, bool claim) {
    auto& s = S();
    for (int i = 0; i < Input::kMaxTouches; ++i)
        if (s.fingerUsed[i] && s.fingers[i] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < Input::kMaxTouches; ++i)
        if (!s.fingerUsed[i]) {
            s.fingerUsed[i] = true;
            s.fingers[i] = id;
            return i;
        }
    return -1;
}

void OnFinger(const SDL_TouchFingerEvent& f) {
    const bool down = f.type == SDL_FINGERDOWN;
    const int slot = FingerSlot(f.fingerId, down);
    // A finger that found no free slot on touching down is ignored for its later moves and its
    // release too, since only a press claims a slot.
    if (slot < 0) return;
    // SDL gives finger positions as fractions of the window from the top left, so y is flipped
    // before scaling.
    const Vector2 p{f.x * Screen::width(), (1 - f.y) * Screen::height()};
    const PointerChange change = down                     ? PointerChange::Down
                                 : f.type == SDL_FINGERUP ? PointerChange::Up
                                                          : PointerChange::Move;
    Input::QueuePointer(slot, change, p);
    // Freed only after the release is queued under this slot; the next finger down may then take
    // it.
    if (f.type == SDL_FINGERUP) S().fingerUsed[slot] = false;
}

Key KeyOf(SDL_Scancode c) {
    // The ranges rely on both enums running in the same order: SDL_SCANCODE_C is 2 past A and
    // gives Key::C. SDL places 0 after 9, while Key has Alpha0 before Alpha1, so 0 is handled in
    // the switch.
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return Key(int(Key::A) + (c - SDL_SCANCODE_A));
    if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (c - SDL_SCANCODE_1));
    if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (c - SDL_SCANCODE_F1));
    switch (c) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

int ButtonOf(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL's axes reach -32768, which divides to slightly less than -1, hence the clamp.
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.f, -1.f, 1.f);
}

void ReadGamepad() {
    auto& s = S();
    if (!s.pad) return Input::SetGamepad(false, {});
    Vector2 stick{Axis(s.pad, SDL_CONTROLLER_AXIS_LEFTX),
                  -Axis(s.pad, SDL_CONTROLLER_AXIS_LEFTY)};  // SDL's y points down
    // A length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction. The cap at 1 matters
    // for diagonals, where both axes together can exceed it, and the dead zone branch also avoids
    // dividing by a zero length.
    const float length = glm::length(stick);
    // Rescaled past the dead zone so the stick still reaches full strength smoothly.
    stick = length <= kStickDeadZone ? Vector2{0, 0}
                                     : stick / length * std::min(1.f, (length - kStickDeadZone) / (1 - kStickDeadZone));
    Input::SetGamepad(true, stick);
}

void OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen while another window has the focus do not arrive here, so keys
            // held now would otherwise stay down.
            Input::ReleaseAll();
            Application::SetFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Window::OnResized(w.data1, w.data2); break;
        default: break;
    }
}
}  // namespace

bool SdlEvents::Start(bool window) {
    // A headless run takes no gamepad, so a connected one cannot change a scripted run.
    if (!window || SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (window) Log::Warning("no gamepad support: {}", SDL_GetError());
        // Reached without a window or when the gamepad subsystem failed; events alone are enough
        // to go on.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    }
    S().started = true;
    return true;
}

void SdlEvents::Stop() {
    auto& s = S();
    // The pad must be closed while its subsystem is still running.
    if (s.pad) SDL_GameControllerClose(s.pad);
    if (s.started) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    s = EventState{};
}

void SdlEvents::Pump() {
    auto& s = S();
    if (!s.started) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
            case SDL_MOUSEMOTION:
                // SDL also sends mouse events made up from touches; taking them would count a
                // finger twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::SetMousePosition(FromWindowPoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
                // The position goes in before the button, so a click lands where it happened even
                // without a motion event before it.
                Input::SetMousePosition(FromWindowPoint(e.button.x, e.button.y));
                Input::QueueMouseButton(ButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(e.tfinger); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats sent while a key is held are dropped, so one hold queues one press.
                if (!e.key.repeat) Input::QueueKey(KeyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // The first pad is used and others are ignored while it is open. Here `which` is a
                // device index, but in the removal event it is an instance id, which is why the
                // removal compares against the joystick's instance id.
                if (!s.pad) s.pad = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (s.pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(s.pad);
                    s.pad = nullptr;
                }
                break;
            default: break;
        }
    }
    // Runs on every pump, so the stick is reported even when no event came.
    ReadGamepad();
}

}  // namespace Engine
