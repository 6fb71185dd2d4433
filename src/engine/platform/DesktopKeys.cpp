/*
 * Reads key presses once per frame and raises OnPauseRequested on Escape and on lost focus,
 * without tracking state, so listeners may hear it again while already paused.
 */
#include "engine/platform/DesktopKeys.h"

#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace Engine {

void DesktopKeys::Step() {
    const bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
    if (Input::GetKeyDown(Key::F11) || (alt && Input::GetKeyDown(Key::Return)))
        Window::SetFullscreen(!Window::fullscreen());
    if (Input::GetKeyDown(Key::Escape)) OnPauseRequested.Invoke();
}

void DesktopKeys::OnFocusChanged(bool focused) {
    if (!focused) OnPauseRequested.Invoke();
}

}  // namespace Engine
