#pragma once
#include "engine/core/Event.h"

namespace Engine {

// What desktop players expect of a window: F11 or Alt+Enter toggles fullscreen, and Escape or a
// focus loss asks for a pause (the pause screen listens; nothing pauses by itself).
class DesktopKeys {
public:
    static inline Event<> OnPauseRequested{"DesktopKeys.OnPauseRequested"};

    // Each frame, once the input of the frame is read.
    static void Step();
    // The platform forwards focus changes while it runs.
    static void OnFocusChanged(bool focused);
};

}  // namespace Engine
