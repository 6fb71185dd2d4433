// In the browser the phone's vibration motor (navigator.vibrate) stands in for the gamepad's rumble;
// a browser without it plays nothing.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>

#include "engine/services/Haptics.h"

namespace Engine {
namespace {

// Each preset's length in milliseconds, as the gamepad's presets last.
constexpr std::array<int, 9> kPresetMilliseconds{20, 60, 80, 120, 30, 40, 50, 25, 45};
constexpr int kTransientMilliseconds = 30;
constexpr int64_t kLongestVibration = 5000;

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, PageVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

class BrowserHaptics final : public IHaptics {
public:
    void PlayPreset(HapticTypes type) override {
        const auto index = static_cast<size_t>(type);
        if (index < kPresetMilliseconds.size()) PageVibrate(kPresetMilliseconds[index]);
    }
    void PlayVibration(int64_t milliseconds, int32_t amplitude) override {
        if (milliseconds > 0 && amplitude > 0) PageVibrate(static_cast<int>(std::min(milliseconds, kLongestVibration)));
    }
    void PlayTransient(float intensity, float) override {
        if (intensity > 0) PageVibrate(kTransientMilliseconds);
    }
};

}  // namespace

std::unique_ptr<IHaptics> MakeGamepadHaptics() { return std::make_unique<BrowserHaptics>(); }

}  // namespace Engine
// clang-format on
