#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/services/Haptics.h"

namespace Engine {
namespace {

// Motor strengths (low-frequency, high-frequency, in [0, 1]) and length of each preset.
struct Rumble {
    float low = 0, high = 0;
    Uint32 milliseconds = 0;
};
constexpr std::array<Rumble, 9> kPresets{{
    {0.10f, 0.30f, 20},   // Selection
    {0.30f, 0.60f, 60},   // Success
    {0.50f, 0.50f, 80},   // Warning
    {0.80f, 0.40f, 120},  // Failure
    {0.20f, 0.40f, 30},   // LightImpact
    {0.45f, 0.60f, 40},   // MediumImpact
    {0.90f, 0.80f, 50},   // HeavyImpact
    {0.30f, 1.00f, 25},   // RigidImpact
    {0.60f, 0.20f, 45},   // SoftImpact
}};
constexpr Uint32 kTransientMilliseconds = 30;
constexpr int64_t kLongestVibration = 5000;

Uint16 Strength(float unit) { return static_cast<Uint16>(std::clamp(unit, 0.f, 1.f) * 0xFFFF); }

// The gamepad the platform opened, if any: the service never opens devices of its own.
SDL_GameController* ConnectedPad() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) return pad;
    }
    return nullptr;
}

void Play(const Rumble& r) {
    // A pad without motors refuses the rumble; that is not worth a message per press.
    if (SDL_GameController* pad = ConnectedPad())
        SDL_GameControllerRumble(pad, Strength(r.low), Strength(r.high), r.milliseconds);
}

class GamepadHaptics final : public IHaptics {
public:
    void PlayPreset(HapticTypes type) override {
        const auto index = static_cast<size_t>(type);
        if (index < kPresets.size()) Play(kPresets[index]);
    }
    void PlayVibration(int64_t milliseconds, int32_t amplitude) override {
        const float strength = std::clamp(amplitude, 0, 255) / 255.f;
        Play({strength, strength, static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, kLongestVibration))});
    }
    void PlayTransient(float intensity, float sharpness) override {
        // Sharper taps lean on the high-frequency motor.
        Play({intensity * (1 - std::clamp(sharpness, 0.f, 1.f)), intensity * sharpness, kTransientMilliseconds});
    }
};

}  // namespace

std::unique_ptr<IHaptics> MakeGamepadHaptics() { return std::make_unique<GamepadHaptics>(); }

}  // namespace Engine
