#pragma once

namespace Engine {

// Feeds SDL's window, mouse, finger, keyboard and gamepad events into Input, Window and Application.
class SdlEvents {
public:
    static bool Start();  // after the window opened
    static void Stop();
    static void Pump();
};

}  // namespace Engine
