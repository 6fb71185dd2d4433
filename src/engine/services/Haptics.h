#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/services/DeviceService.h"

namespace Engine {

// The haptics service's presets; None asks for nothing.
enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};
VELMORA_ENUM(HapticTypes, {"Selection", 0}, {"Success", 1}, {"Warning", 2}, {"Failure", 3}, {"LightImpact", 4},
             {"MediumImpact", 5}, {"HeavyImpact", 6}, {"RigidImpact", 7}, {"SoftImpact", 8}, {"None", 9})

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void PlayPreset(HapticTypes type) = 0;
    // A plain vibration: milliseconds and an amplitude in [1, 255].
    virtual void PlayVibration(int64_t milliseconds, int32_t amplitude) = 0;
    // A short tap: intensity and sharpness in [0, 1].
    virtual void PlayTransient(float intensity, float sharpness) = 0;
};

// Rumbles the first connected gamepad; does nothing without one.
std::unique_ptr<IHaptics> MakeGamepadHaptics();

// Remembers what was played (tests, headless runs).
class RecordingHaptics final : public IHaptics {
public:
    enum class Kind { Preset, Vibration, Transient };
    struct Played {
        Kind kind = Kind::Preset;
        HapticTypes preset = HapticTypes::None;
        int64_t milliseconds = 0;
        int32_t amplitude = 0;
        float intensity = 0, sharpness = 0;
    };

    void PlayPreset(HapticTypes type) override { played.push_back({Kind::Preset, type}); }
    void PlayVibration(int64_t milliseconds, int32_t amplitude) override {
        played.push_back({Kind::Vibration, HapticTypes::None, milliseconds, amplitude});
    }
    void PlayTransient(float intensity, float sharpness) override {
        played.push_back({Kind::Transient, HapticTypes::None, 0, 0, intensity, sharpness});
    }

    std::vector<Played> played;
};

// The installed haptics backend: recording until the app installs the gamepad's.
using Haptics = DeviceService<IHaptics, RecordingHaptics>;

}  // namespace Engine
