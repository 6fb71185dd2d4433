/*
 * Gives a clip its sound as mono float samples at kSampleRate, from a WAV file, an Ogg file or a
 * synthesized wave; a WAV path wins over an Ogg path, and either wins over the wave. Loading waits
 * for the first samples() call, which streamed() and sampleCount() also make, and ready_ keeps it
 * from running twice. A long Ogg clip ends up in stream_ with samples_ empty. Validate() decodes
 * file clips to check them, so a successful check has loaded them as well.
 */
#include "engine/platform/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace Engine {
namespace {
// Attack, decay and release shrink together when they do not fit the duration.
float Envelope(const AudioClip& c, float t) {
    float a = std::max(0.f, c.attack), d = std::max(0.f, c.decay), r = std::max(0.f, c.release);
    const float total = a + d + r;
    if (total > c.duration && total > 0) {
        // For example 0.3, 0.3 and 0.6 s in a 0.6 s clip are halved to 0.15, 0.15 and 0.3, so the
        // release starts just as the decay ends.
        const float k = c.duration / total;
        a *= k, d *= k, r *= k;
    }
    const float releaseStart = c.duration - r;
    float level = c.sustain;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1 + (c.sustain - 1) * (t - a) / d;
    // The release scales the level instead of replacing it: with sustain 0.5, release 0.2 and
    // duration 1, t = 0.9 gives 0.5 * 0.5 = 0.25.
    if (t > releaseStart && r > 0) level *= std::max(0.f, (c.duration - t) / r);
    return level;
}

float Wave(Waveform w, double phase, std::minstd_rand& noise) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Waveform::Square: return p < 0.5 ? 1.f : -1.f;
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Waveform::Saw: return static_cast<float>(2 * p - 1);
        // Takes a fresh random value per sample and ignores the phase, so the frequency fields do
        // not change noise.
        case Waveform::Noise: return std::uniform_real_distribution<float>(-1.f, 1.f)(noise);
    }
    return 0;
}
}  // namespace

void AudioClip::Reflect(FieldVisitor& v) {
    Field(v, "wav", wav);
    Field(v, "ogg", ogg);
    Field(v, "waveform", waveform);
    Field(v, "frequency", startFrequency);
    Field(v, "endFrequency", endFrequency);
    Field(v, "duration", duration);
    Field(v, "volume", volume);
    Field(v, "attack", attack);
    Field(v, "decay", decay);
    Field(v, "sustain", sustain);
    Field(v, "release", release);
    Field(v, "seed", seed);
}

std::string AudioClip::Validate() const {
    std::string error;
    if (!wav.empty()) return ReadWav(wav, error) ? std::string{} : "'wav': " + error;
    if (!ogg.empty()) return ReadOgg(ogg, error) ? std::string{} : "'ogg': " + error;
    const float nyquist = kSampleRate / 2.f;
    // The ranges are negated so that NaN, which fails every ordered comparison, is refused; a
    // duration above 0 also lets Synthesize() divide by it.
    if (!(duration > 0 && duration <= 60)) return "'duration': must be above 0 and at most 60 seconds";
    if (!(startFrequency > 0 && startFrequency < nyquist)) return "'frequency': must lie between 0 and 24000 Hz";
    // Zero is allowed and means no sweep: Synthesize() then holds the start frequency.
    if (!(endFrequency >= 0 && endFrequency < nyquist)) return "'endFrequency': must lie between 0 and 24000 Hz";
    if (!(volume >= 0 && volume <= 1)) return "'volume': must lie in 0..1";
    if (!(sustain >= 0 && sustain <= 1)) return "'sustain': must lie in 0..1";
    if (attack < 0 || decay < 0 || release < 0) return "'attack', 'decay' and 'release' must not be negative";
    return {};
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& relPath, std::string& error) {
    auto clip = std::make_unique<AudioClip>();
    clip->wav = relPath;
    clip->SetAssetPath(relPath);
    if (!clip->ReadWav(relPath, error)) return nullptr;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, std::string name) {
    auto clip = std::make_unique<AudioClip>();
    clip->samples_ = std::move(samples);
    // Marks the samples as present, so they are used as given: they must already be mono at
    // kSampleRate.
    clip->ready_ = true;
    clip->SetAssetPath(std::move(name));
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (!ready_) {
        // Set before loading, so a clip that fails is logged once and stays silent instead of
        // being read again at each call.
        ready_ = true;
        std::string error;
        if (!wav.empty()) {
            if (!ReadWav(wav, error)) Log::Error("audio clip '{}': {}", assetPath(), error);
        } else if (!ogg.empty()) {
            if (!ReadOgg(ogg, error)) Log::Error("audio clip '{}': {}", assetPath(), error);
        } else if (error = Validate(); !error.empty()) {
            Log::Error("audio clip '{}': {}", assetPath(), error);
        } else {
            Synthesize();
        }
    }
    return samples_;
}

bool AudioClip::streamed() const {
    samples();
    return stream_ != nullptr;
}

int AudioClip::sampleCount() const {
    const std::vector<float>& all = samples();
    return static_cast<int>(stream_ ? stream_->length() : all.size());
}

// A long clip stays compressed and is decoded as it plays; a short one is decoded here, once.
bool AudioClip::ReadOgg(const std::string& relPath, std::string& error) const {
    std::string bytes;
    if (!Assets::ReadText(relPath, bytes, error)) return false;
    auto stream = VorbisStream::Open(std::move(bytes), kSampleRate, Assets::DisplayName(relPath), error);
    if (!stream) return false;
    // Cleared only once the new file has opened, so that a failed read keeps what was there.
    samples_.clear();
    stream_.reset();
    if (static_cast<float>(stream->length()) > kStreamedAbove * kSampleRate)
        stream_ = std::move(stream);
    else
        samples_ = stream->DecodeAll();
    ready_ = true;
    return true;
}

// Decodes any WAV that SDL reads and converts it to mono float at the mixer's rate.
bool AudioClip::ReadWav(const std::string& relPath, std::string& error) const {
    std::string bytes;
    if (!Assets::ReadText(relPath, bytes, error)) return false;
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads from bytes without copying it, so bytes must outlive the load; the 1 below makes
    // SDL close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &length)) {
        error = Assets::DisplayName(relPath) + ": not a readable WAV file (" + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, kSampleRate) <
        0) {
        SDL_FreeWAV(data);
        error = Assets::DisplayName(relPath) + ": unsupported WAV format (" + SDL_GetError() + ")";
        return false;
    }
    // SDL converts in place and may need len_mult times the input: 16-bit samples double in size
    // as floats.
    std::vector<Uint8> buffer(size_t(length) * size_t(std::max(1, cvt.len_mult)));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = Assets::DisplayName(relPath) + ": cannot convert (" + SDL_GetError() + ")";
        return false;
    }
    // Counted in bytes: 100 mono 16-bit samples at the mixer's rate are 200 bytes in and 400 out,
    // which makes 100 floats.
    const int bytesOut = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    samples_.assign(reinterpret_cast<const float*>(buffer.data()),
                    reinterpret_cast<const float*>(buffer.data() + bytesOut));
    ready_ = true;
    return true;
}

void AudioClip::Synthesize() const {
    const int count = static_cast<int>(std::lround(duration * kSampleRate));
    const float endHz = endFrequency > 0 ? endFrequency : startFrequency;
    std::minstd_rand noise(static_cast<unsigned>(seed));
    samples_.resize(static_cast<size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        samples_[i] = volume * Envelope(*this, t) * Wave(waveform, phase, noise);
        // Adding up each sample's step keeps the wave continuous while the frequency moves: from
        // 440 to 880 Hz, the middle sample advances by 660 / kSampleRate of a cycle.
        phase += (startFrequency + (endHz - startFrequency) * (t / duration)) / kSampleRate;
    }
}

}  // namespace Engine
