/*
 * Mixes one main voice and a fixed set of one-shot voices per source into a shared float buffer.
 * Each source enters a static registry when constructed and leaves it when destroyed; MixAll walks
 * that registry, and Mix and MixVoice add samples and advance positions. Ended sources are
 * collected during the walk and notified after it.
 */
#include "engine/platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Reflect.h"

namespace Engine {
namespace {
struct Registry {
    std::vector<AudioSource*> sources;
    std::vector<ObjectId> ended;
    Registry() { ended.reserve(64); }
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

AudioSource::AudioSource() { R().sources.push_back(this); }
AudioSource::~AudioSource() { std::erase(R().sources, this); }

void AudioSource::Reflect(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "volume", volume);
    Field(v, "pitch", pitch);
    Field(v, "loop", loop);
    Field(v, "mute", mute);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "outputAudioMixerGroup", outputAudioMixerGroup);
    Field(v, "spatialBlend", spatialBlend);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The voice takes its own copy of the clip pointer, so changing `clip` has no effect on playback
// until the next Play, which starts again from sample 0.
void AudioSource::Play() {
    paused_ = false;
    main_ = {clip, 0, 1, clip != nullptr};
}

void AudioSource::Stop() {
    paused_ = false;
    main_.active = false;
    main_.position = 0;
    for (auto& v : oneShots_) v.active = false;
}

// Holds the main voice only; one-shots sound on. Pausing an idle source leaves it unpaused.
void AudioSource::Pause() { paused_ = main_.active; }
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
    if (main_.active && !paused_) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

float AudioSource::time() const { return static_cast<float>(main_.position / AudioClip::kSampleRate); }

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // With every slot busy, the one furthest along gives way.
    Voice* slot = &*std::max_element(oneShots_.begin(), oneShots_.end(), [](const Voice& a, const Voice& b) {
        // A free slot counts as 1e300, beyond any playing position, so it is taken before a busy
        // one is cut off.
        return (a.active ? a.position : 1e300) < (b.active ? b.position : 1e300);
    });
    *slot = {oneShot, 0, std::max(0.f, volumeScale), true};
}

// Reads the clip at a fractional position with linear interpolation: position 1.5 gives the
// midpoint of samples 1 and 2. An active voice must have a clip. A negative pitch counts as 0.
bool AudioSource::MixVoice(Voice& voice, float* out, int frames, float gain, bool looping) const {
    const AudioClip& voiceClip = *voice.clip;
    const size_t count = static_cast<size_t>(voiceClip.sampleCount());
    const double n = static_cast<double>(count);
    const double step = std::max(0.f, pitch);
    for (int i = 0; i <= frames; ++i) {
        if (voice.position >= n) {
            if (!looping || n == 0) {
                voice.active = false;
                voice.position = 0;
                return true;
            }
            // Keeps the fraction past the end, so a loop stays in time: 100.5 in a 100-sample clip
            // becomes 0.5.
            voice.position = std::fmod(voice.position, n);
        }
        if (i == frames) break;  // the check above also catches a clip that ends exactly here
        const size_t i0 = static_cast<size_t>(voice.position);
        // The last sample blends into the first when looping, otherwise into itself.
        const size_t i1 = i0 + 1 < count ? i0 + 1 : (looping ? 0 : i0);
        const float frac = static_cast<float>(voice.position - static_cast<double>(i0));
        const float s0 = voiceClip.SampleAt(i0), s1 = voiceClip.SampleAt(i1);
        out[i] += (s0 + (s1 - s0) * frac) * gain;
        voice.position += step;
    }
    return false;
}

bool AudioSource::Mix(float* out, int frames) {
    // Muting only zeroes the gain; the voices still advance and end on time.
    const float gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f) * AudioMixer::EffectiveGain(outputAudioMixerGroup);
    for (auto& v : oneShots_)
        if (v.active) MixVoice(v, out, frames, gain * v.gain, false);
    // A one-shot's end is ignored above; only the main voice can lead to playbackEnded. A paused
    // one is not mixed, so its position holds.
    return main_.active && !paused_ && MixVoice(main_, out, frames, gain, loop);
}

void AudioSource::MixAll(float* out, int frames) {
    auto& r = R();
    // Clearing keeps the capacity for the next call. The list is shared, so a listener must not
    // call MixAll while it is being walked.
    r.ended.clear();
    for (AudioSource* s : r.sources)
        if (s->Mix(out, frames)) r.ended.push_back(s->Id());
    // Listeners may play, stop or destroy sources: raise only after every source has mixed.
    for (ObjectId id : r.ended)
        if (auto* s = static_cast<AudioSource*>(Object::Find(id))) s->playbackEnded.Invoke(*s);
}

}  // namespace Engine
