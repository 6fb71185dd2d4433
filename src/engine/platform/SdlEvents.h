#pragma once

namespace Engine {

// Feeds SDL's window, mouse, finger, keyboard and gamepad events into Input, Window and Application.
class SdlEvents {
public:
    // After the window opened. Without a window only quits are taken: SIGINT and SIGTERM, which SDL
    // turns into one, so a headless run told to stop still ends cleanly and saves.
    static bool Start(bool window);
    static void Stop();
    static void Pump();
};

}  // namespace Engine
