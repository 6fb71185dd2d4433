#pragma once
// Building blocks of the sound recipes: a seeded random source, band-limited oscillators, envelopes,
// filters and a small reverb. Everything is plain arithmetic on floats, so a recipe renders the same
// samples every time.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth {

using Buffer = std::vector<float>;

// PCG32: the same sequence for the same seed on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    float Uniform();  // [0, 1)
    float Bipolar();  // [-1, 1)
    float Range(float lo, float hi);

private:
    uint64_t state_;
};

float MidiToHz(float note);
// Seconds to a sample count at `rate`.
int Samples(float seconds, int rate);

enum class Wave { Sine, Triangle, Saw, Square };

// A phase accumulator; saw and square are band-limited with polyBLEP so high notes do not alias.
class Oscillator {
public:
    Oscillator(Wave wave, int rate) : wave_(wave), rate_(rate) {}
    float Next(float hz);
    void SetPhase(double phase) { phase_ = phase; }

private:
    Wave wave_;
    int rate_;
    double phase_ = 0;
};

// Linear attack, exponential-ish decay to sustain, linear release after `gate` seconds.
float Adsr(float t, float attack, float decay, float sustain, float gate, float release);
// 1 at t = 0 falling by 60 dB over `seconds`.
float Decay60(float t, float seconds);
// From `from` to `to` along an exponential curve over `seconds`, then `to`.
float ExpSweep(float t, float from, float to, float seconds);

class OnePoleLowPass {
public:
    float Process(float x, float cutoffHz, int rate);

private:
    float y_ = 0;
};

class OnePoleHighPass {
public:
    float Process(float x, float cutoffHz, int rate);

private:
    OnePoleLowPass low_;
};

// State-variable filter (Chamberlin, oversampled twice for stability near the top).
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, float cutoffHz, float q, int rate);

private:
    float low_ = 0, band_ = 0;
};

// A Schroeder reverb: four combs into two allpasses.
class Reverb {
public:
    Reverb(int rate, float roomSeconds, float damping);
    float Process(float x);

private:
    struct Line {
        std::vector<float> data;
        size_t pos = 0;
        float filter = 0;
    };
    std::vector<Line> combs_, allpasses_;
    float feedback_, damping_;
};

// Scales so the loudest sample reaches `peak`; a silent buffer stays as it is.
void Normalize(Buffer& b, float peak);
// Gentle saturation: linear for small values, rounding off towards ±1.
float SoftClip(float x);
// Adds `src` into `dst` from `offset`, growing `dst` when needed.
void MixInto(Buffer& dst, const Buffer& src, size_t offset, float gain = 1);
// Short fades at both ends so a one-shot starts and stops without a click.
void EdgeFades(Buffer& b, int rate, float inSeconds = 0.001f, float outSeconds = 0.01f);

}  // namespace Synth
