#pragma once
#include <string>

namespace Engine {

// The audio output. Without a device (headless, or when none opens) playback still advances.
class AudioDevice {
public:
    static bool Open(std::string& error);  // an SDL audio device
    static void Close();
    static bool IsOpen();
    // Mixes `seconds` of real time from every playing source (queued to the device when open).
    static void Advance(float seconds);
};

}  // namespace Engine
