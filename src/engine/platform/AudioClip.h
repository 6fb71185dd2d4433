#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "engine/platform/VorbisStream.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
VELMORA_ENUM(Waveform, {"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4})

// Mono float samples at the mixer's rate. A clip comes from a WAV file, an Ogg Vorbis file (mono at the
// mixer's rate: music and longer effects) or a small synth recipe (an assets/audio/*.json settings
// asset): a waveform with a frequency sweep and an attack/decay/sustain/release envelope. Samples are
// made on first use; an Ogg Vorbis clip longer than kStreamedAbove is decoded as it plays instead.
class AudioClip final : public Asset {
    VELMORA_ASSET(AudioClip)
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kStreamedAbove = 10;  // seconds

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;

    // A WAV file under the assets folder ("audio/step.wav"); null and an error naming it on failure.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& relPath, std::string& error);
    static std::unique_ptr<AudioClip> FromSamples(std::vector<float> samples, std::string name);

    // Every sample; empty for a streamed clip, which is read through SampleAt.
    const std::vector<float>& samples() const;
    bool streamed() const;
    int sampleCount() const;
    // Sample i (below sampleCount()).
    float SampleAt(size_t i) const { return stream_ ? stream_->At(i) : samples_[i]; }
    float length() const { return static_cast<float>(sampleCount()) / kSampleRate; }
    int frequency() const { return kSampleRate; }

    // A file relative to the assets folder: `wav` a WAV file, else `ogg` an Ogg Vorbis file.
    std::string wav;
    std::string ogg;
    // Recipe (ignored when a file is named).
    Waveform waveform = Waveform::Sine;
    float startFrequency = 440;  // Hz
    float endFrequency = 0;      // Hz at the end of a sweep; 0: no sweep
    float duration = 0.25f;      // seconds
    float volume = 0.5f;
    float attack = 0.01f, decay = 0.05f, sustain = 0.8f, release = 0.1f;  // seconds, level, seconds
    int seed = 1;                                                         // noise

private:
    bool ReadWav(const std::string& relPath, std::string& error) const;
    bool ReadOgg(const std::string& relPath, std::string& error) const;
    void Synthesize() const;
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<VorbisStream> stream_;
    mutable bool ready_ = false;
};

}  // namespace Engine
