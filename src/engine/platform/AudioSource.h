#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioMixer.h"

namespace Engine {

// Plays a clip through a mixer group. Playback advances with real time, also on the null device.
class AudioSource final : public Component {
    VELMORA_COMPONENT(AudioSource)
public:
    static constexpr int kMaxOneShots = 8;

    void Reflect(FieldVisitor& v) override;

    AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; 0 holds playback
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    MixerGroup outputAudioMixerGroup = MixerGroup::SFX;
    float spatialBlend = 0;  // 0 = 2D, 1 = 3D (kept for data; mixing is 2D)

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;  // the clip plays (not paused) or a one-shot is sounding
    float time() const;      // seconds into the clip
    // Plays a clip over whatever plays, at volume × volumeScale; does not touch `clip`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    // Raised when the clip reaches its end without looping (not on Stop).
    Event<AudioSource&> playbackEnded;

    AudioSource();
    ~AudioSource() override;

    // Engine side: every source adds `frames` samples into `out` and advances; then the sources whose
    // clip ended raise playbackEnded.
    static void MixAll(float* out, int frames);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;  // samples
        float gain = 1;
        bool active = false;
    };
    // True when a non-looping voice reached its clip's end.
    bool MixVoice(Voice& voice, float* out, int frames, float gain, bool looping) const;
    bool Mix(float* out, int frames);
    Voice main_;
    bool paused_ = false;
    std::array<Voice, kMaxOneShots> oneShots_{};
};

}  // namespace Engine
