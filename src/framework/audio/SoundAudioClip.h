#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioMixer.h"

namespace Game::Audio {

// How one sound plays: its clip, the mixer group it feeds, its volume and whether it is 2D.
// assets/<path>.json = {"type": "SoundAudioClip", "fields": {"AudioClip": {"asset": "audio/coin"}, ...}}
class SoundAudioClip final : public Engine::Asset {
    VELMORA_ASSET(SoundAudioClip)
public:
    Engine::AudioClip* AudioClip = nullptr;
    Engine::MixerGroup MixerGroup = Engine::MixerGroup::SFX;
    float Volume = 1;  // 0..1; a sound returns to it on every Play
    bool Is2D = true;  // "Is sound fully 2D, false means it's 3D sound"

    void Reflect(Engine::FieldVisitor& v) override;
    std::string Validate() const override;
};

}  // namespace Game::Audio
