#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

namespace Engine {

enum class MixerGroup { Master, Music, SFX };
VELMORA_ENUM(MixerGroup, {"Master", 0}, {"Music", 1}, {"SFX", 2})

// Decibels to a linear gain and back; -80 dB and below is silence.
constexpr float kSilenceDb = -80.f;
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

// The mixer: Music and SFX feed Master. Each group's volume is an exposed parameter in decibels:
// "MasterVolume", "MusicVolume", "SoundsVolume" (all 0 dB at start).
class AudioMixer {
public:
    static bool SetFloat(std::string_view parameter, float decibels);  // false for an unknown name
    static bool GetFloat(std::string_view parameter, float& decibels);
    static void SetGroupVolume(MixerGroup group, float decibels);
    static float GroupVolume(MixerGroup group);  // decibels
    // The gain a source routed to `group` gets: its group's gain times Master's.
    static float EffectiveGain(MixerGroup group);
    static void Reset();
};

}  // namespace Engine
