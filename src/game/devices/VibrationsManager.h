#pragma once
#include <cstdint>

#include "engine/core/Instances.h"
#include "engine/services/Haptics.h"
#include "framework/timers/Cooldown.h"

namespace Game::Core {

// Plays haptic feedback: at most one preset per 0.2 s of real time, and only while haptics are on
// in the save record. The switch is read from the record when the instance is made (at app start);
// later changes must go through SetHapticEnabled. Every button click with a haptic kind plays it.
class VibrationsManager {
public:
    static constexpr float kHapticCooldown = 0.2f;

    static VibrationsManager& Instance();
    static void Create();

    bool HapticEnabled() const { return _hapticEnabled; }
    // Also writes the save record's switch (the file is written at the next save).
    void SetHapticEnabled(bool enabled);

    // Plays the preset when allowed and restarts the cooldown.
    void DoVibro(Engine::HapticTypes hapticType);
    // Custom haptics obey the switch and the cooldown but do not restart it.
    void DoCustomVibroAndroid(int64_t duration, int32_t intensity);
    void DoCustomVibroIOS(float intensity, float sharpness);

    ~VibrationsManager();

private:
    friend class Engine::ServiceSlot<VibrationsManager, Engine::SlotLife::Run>;  // made on first use, dropped on reset
    VibrationsManager();
    bool Allowed() const { return _hapticEnabled && _hapticCooldown.IsElapsed(); }
    void OnVibroClick(Engine::HapticTypes hapticType);

    CooldownUnscaled _hapticCooldown{kHapticCooldown};
    bool _hapticEnabled = false;
};

}  // namespace Game::Core
