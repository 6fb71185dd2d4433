/*
 * Produces and shapes sound one sample at a time. Oscillators, filters and the reverb keep state
 * between calls, so each signal needs its own object, fed once per sample in time order. Envelopes
 * and sweeps keep none and depend only on their arguments. The buffer helpers change a whole
 * buffer in place.
 */
#include "tools/velmora_synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Removes the step of a discontinuity at phase 0 (t in [0, 1), dt the phase step).
float PolyBlep(double t, double dt) {
    // Bends the samples beside the jump so they meet in the middle. A saw falls from 1 to -1 at
    // the wrap: just before it the correction is near 1, at t = 0 it is -1, and subtracting it
    // brings both sides to 0.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1);
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return static_cast<float>(t * t + t + t + 1);
    }
    return 0;
}
}  // namespace

Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }

uint32_t Rng::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // With rot at 0 a shift by 32 would be undefined; the mask turns it into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}
// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and never rounds up to 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) / 16777216.f; }
float Rng::Bipolar() { return Uniform() * 2 - 1; }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

float MidiToHz(float note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }
int Samples(float seconds, int rate) { return static_cast<int>(std::lround(seconds * static_cast<float>(rate))); }

float Oscillator::Next(float hz) {
    // The cap of half a cycle per sample keeps PolyBlep's two ranges from overlapping.
    const double dt = std::clamp(static_cast<double>(hz) / rate_, 0.0, 0.5);
    const double p = phase_;
    float out = 0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(2 * kPi * static_cast<float>(p)); break;
        case Wave::Saw: out = static_cast<float>(2 * p - 1) - PolyBlep(p, dt); break;
        // A triangle's harmonics fall so fast that it needs no correction.
        case Wave::Triangle: out = static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p); break;
        case Wave::Square: {
            // The falling edge at p = 0.5 is phase 0 of a copy shifted by half a cycle, so the
            // same correction applies there with the opposite sign.
            double half = p + 0.5;
            half -= std::floor(half);
            out = (p < 0.5 ? 1.f : -1.f) + PolyBlep(p, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

float Adsr(float t, float attack, float decay, float sustain, float gate, float release) {
    // The level while the note is held. The release starts from held(gate), so a note let go early
    // fades without a jump: attack 0.02 and gate 0.01 release from 0.5.
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.f;
        const float d = u - attack;
        return sustain + (1 - sustain) * (decay > 0 ? std::exp(-5 * d / decay) : 0.f);
    };
    if (t < 0) return 0;
    if (t <= gate) return held(t);
    if (release <= 0) return 0;
    return held(gate) * std::max(0.f, 1 - (t - gate) / release);
}

// 6.9078 is ln(1000), so t = seconds gives 0.001, which is -60 dB.
float Decay60(float t, float seconds) { return t < 0 ? 0 : std::exp(-6.9078f * t / seconds); }

float ExpSweep(float t, float from, float to, float seconds) {
    if (t >= seconds) return to;
    return from * std::pow(to / from, std::max(0.f, t) / seconds);
}

float OnePoleLowPass::Process(float x, float cutoffHz, int rate) {
    const float a = 1 - std::exp(-2 * kPi * cutoffHz / static_cast<float>(rate));
    y_ += a * (x - y_);
    return y_;
}

float OnePoleHighPass::Process(float x, float cutoffHz, int rate) { return x - low_.Process(x, cutoffHz, rate); }

Svf::Out Svf::Process(float x, float cutoffHz, float q, int rate) {
    // The loop runs two steps per input sample, hence twice the rate here. The cutoff cap holds f
    // at about 0.74 or less.
    const float f = 2 * std::sin(kPi * std::min(cutoffHz, rate * 0.24f) / (2.f * static_cast<float>(rate)));
    const float damp = 1 / std::max(0.5f, q);
    float high = 0;
    for (int i = 0; i < 2; ++i) {
        low_ += f * band_;
        high = x - low_ - damp * band_;
        band_ += f * high;
    }
    return {low_, band_, high};
}

Reverb::Reverb(int rate, float roomSeconds, float damping) : damping_(damping) {
    // Unequal lengths keep the echoes from piling up at the same moments. The rate must give each
    // line at least one sample, since Process reads it and wraps by its size.
    const float combTimes[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    const float allpassTimes[] = {0.005f, 0.0017f};
    for (float s : combTimes) combs_.push_back({std::vector<float>(static_cast<size_t>(Samples(s, rate)), 0.f)});
    for (float s : allpassTimes) allpasses_.push_back({std::vector<float>(static_cast<size_t>(Samples(s, rate)), 0.f)});
    // Each comb's loop decays by 60 dB over roomSeconds.
    feedback_ = std::pow(10.f, -3 * 0.037f / roomSeconds);
}

float Reverb::Process(float x) {
    float sum = 0;
    for (Line& c : combs_) {
        const float out = c.data[c.pos];
        c.filter = out * (1 - damping_) + c.filter * damping_;
        c.data[c.pos] = x + c.filter * feedback_;
        c.pos = (c.pos + 1) % c.data.size();
        sum += out;
    }
    float y = sum * 0.25f;
    for (Line& a : allpasses_) {
        const float delayed = a.data[a.pos];
        a.data[a.pos] = y + delayed * 0.5f;
        a.pos = (a.pos + 1) % a.data.size();
        y = delayed - y * 0.5f;
    }
    return y;
}

void Normalize(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) max = std::max(max, std::abs(s));
    // Silence would divide by zero and turn the samples into NaN.
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : b) s *= k;
}

float SoftClip(float x) { return std::tanh(x); }

void MixInto(Buffer& dst, const Buffer& src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void EdgeFades(Buffer& b, int rate, float inSeconds, float outSeconds) {
    // Each fade is capped at the buffer's length; in a very short buffer the two overlap and
    // multiply.
    const size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds, rate)));
    const size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds, rate)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace Synth
