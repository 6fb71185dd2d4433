/*
 * Holds one decibel volume per mixer group in a static array indexed by the enum's value, and
 * converts it to linear gain on request. The calls that take a parameter name find its group in a
 * small table and then use the same setter and getter as the enum calls, so both share the clamp
 * to -80..20 dB.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/ClassState.h"

namespace Engine {
namespace {
constexpr float kMaxDb = 20.f;
struct Parameter {
    const char* name;
    MixerGroup group;
};
constexpr Parameter kParameters[] = {
    {"MasterVolume", MixerGroup::Master}, {"MusicVolume", MixerGroup::Music}, {"SoundsVolume", MixerGroup::SFX}};

std::array<float, 3>& Volumes() {
    static std::array<float, 3> v{0, 0, 0};
    return v;
}
const ClassState kVolumesReset{[] { Volumes() = {0, 0, 0}; }};
const Parameter* Find(std::string_view name) {
    for (const auto& p : kParameters)
        if (name == p.name) return &p;
    return nullptr;
}
}  // namespace

// -20 dB gives 0.1; at -80 dB the result is exactly 0, not 0.0001.
float DecibelsToGain(float db) { return db <= kSilenceDb ? 0.f : std::pow(10.f, db / 20.f); }
float GainToDecibels(float gain) { return gain <= 0 ? kSilenceDb : std::max(kSilenceDb, 20.f * std::log10(gain)); }

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = Find(parameter);
    if (p) SetGroupVolume(p->group, decibels);
    return p != nullptr;
}

// `decibels` keeps the caller's value when the name is unknown.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) {
    const Parameter* p = Find(parameter);
    if (p) decibels = GroupVolume(p->group);
    return p != nullptr;
}

void AudioMixer::SetGroupVolume(MixerGroup group, float decibels) {
    Volumes()[static_cast<size_t>(group)] = std::clamp(decibels, kSilenceDb, kMaxDb);
}
float AudioMixer::GroupVolume(MixerGroup group) { return Volumes()[static_cast<size_t>(group)]; }

float AudioMixer::EffectiveGain(MixerGroup group) {
    const float master = DecibelsToGain(GroupVolume(MixerGroup::Master));
    // Master counts once: with Master and Music both at -20 dB, Music gets 0.1 × 0.1 = 0.01.
    return group == MixerGroup::Master ? master : master * DecibelsToGain(GroupVolume(group));
}

void AudioMixer::Reset() { Volumes() = {0, 0, 0}; }

}  // namespace Engine
