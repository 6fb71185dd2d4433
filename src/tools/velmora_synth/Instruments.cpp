/*
 * Renders single notes and noise gestures, sample by sample, into new buffers. Typically a voice
 * sizes its buffer from its duration, runs fresh oscillators and filters over it and multiplies by
 * an envelope; Pluck circulates a delay line instead. The drums build on Thump and NoiseBurst and
 * then apply velocity. Noise comes from the caller's Rng, except in Kick, so the order and length
 * of calls decide what later voices draw.
 */
#include "tools/velmora_synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
float T(int i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }
}  // namespace

Buffer Thump(int rate, float fromHz, float toHz, float sweepSeconds, float decaySeconds) {
    Buffer b(static_cast<size_t>(Samples(decaySeconds, rate)));
    Oscillator osc(Wave::Sine, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        // The 2 ms ramp, 96 samples at 48000 Hz, softens the onset; the decay has fallen 60 dB by
        // the buffer's end, so the cut there is faint.
        b[i] = osc.Next(ExpSweep(t, fromHz, toHz, sweepSeconds)) * Decay60(t, decaySeconds) * std::min(1.f, t / 0.002f);
    }
    return b;
}

Buffer NoiseBurst(int rate, Rng& rng, float decaySeconds, float cutoffHz, bool highPass) {
    Buffer b(static_cast<size_t>(Samples(decaySeconds, rate)));
    OnePoleLowPass low, low2;
    OnePoleHighPass high;
    for (size_t i = 0; i < b.size(); ++i) {
        const float n = rng.Bipolar();
        // Two one-pole stages in series fall off twice as steeply as one. Each stage carries state
        // between samples and so needs its own filter object.
        const float shaped =
            highPass ? high.Process(n, cutoffHz, rate) : low2.Process(low.Process(n, cutoffHz, rate), cutoffHz, rate);
        b[i] = shaped * Decay60(T(static_cast<int>(i), rate), decaySeconds);
    }
    return b;
}

Buffer Kick(int rate, float velocity) {
    Buffer b = Thump(rate, 160, 48, 0.06f, 0.45f);
    // Velocity scales after the saturation, so a soft kick has the same tone as a loud one.
    for (float& s : b) s = SoftClip(s * 1.6f) * velocity;
    // A fixed local seed gives every kick the same click and leaves the caller's random sequence
    // untouched.
    Rng click(7);
    MixInto(b, NoiseBurst(rate, click, 0.008f, 3000), 0, 0.25f * velocity);
    return b;
}

Buffer Snare(int rate, Rng& rng, float velocity) {
    Buffer b = Thump(rate, 240, 180, 0.03f, 0.12f);
    for (float& s : b) s *= 0.5f;
    Buffer rattle(static_cast<size_t>(Samples(0.22f, rate)));
    Svf band;
    for (size_t i = 0; i < rattle.size(); ++i)
        rattle[i] = band.Process(rng.Bipolar(), 2200, 0.9f, rate).band * Decay60(T(static_cast<int>(i), rate), 0.2f);
    // The rattle (0.22 s) outlasts the body (0.12 s), so this mix lengthens `b`.
    MixInto(b, rattle, 0, 1.4f);
    for (float& s : b) s *= velocity;
    return b;
}

Buffer HiHat(int rate, Rng& rng, float velocity, float seconds) {
    // The cap keeps the cutoff under half the sample rate: 7000 Hz at 48000, but 6615 Hz at 22050.
    Buffer b = NoiseBurst(rate, rng, seconds, std::min(7000.f, rate * 0.3f), true);
    for (float& s : b) s *= velocity * 0.6f;
    return b;
}

Buffer Pluck(int rate, Rng& rng, float hz, float seconds, float brightness) {
    // The line holds one period in whole samples: 48000 / 440 = 109.09 becomes 109. The minimum of
    // 2 also keeps the modulo below from dividing by zero.
    const auto period = static_cast<size_t>(std::max(2.f, static_cast<float>(rate) / hz));
    std::vector<float> line(period);
    OnePoleLowPass shape;
    for (float& s : line) s = shape.Process(rng.Bipolar(), 400 + 6000 * brightness, rate);
    Buffer b(static_cast<size_t>(Samples(seconds, rate)));
    size_t pos = 0;
    float last = 0;
    // Per-sample loss so the note rings for about its length.
    const float loss = std::pow(0.001f, 1.f / (seconds * hz));
    for (size_t i = 0; i < b.size(); ++i) {
        const float cur = line[pos];
        // Averaging neighbours dulls the highs a little on each trip round the line, and `loss`
        // shrinks the whole. At 440 Hz for 1 s, `loss` is about 0.984, which after 440 trips
        // leaves 0.001, or -60 dB.
        const float avg = 0.5f * (cur + last) * loss;
        last = cur;
        line[pos] = avg;
        pos = (pos + 1) % period;
        b[i] = cur;
    }
    // The line starts on arbitrary noise and may still ring at the cut, so both ends need a fade.
    EdgeFades(b, rate, 0.0005f, 0.02f);
    return b;
}

Buffer Bell(int rate, float hz, float seconds, float ratio, float index) {
    Buffer b(static_cast<size_t>(Samples(seconds, rate)));
    double carrier = 0, modulator = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        const float mod = std::sin(kTwoPi * static_cast<float>(modulator)) * index * Decay60(t, seconds * 0.35f);
        b[i] = std::sin(kTwoPi * static_cast<float>(carrier) + mod) * Decay60(t, seconds) * std::min(1.f, t / 0.003f);
        carrier += hz / static_cast<double>(rate);
        modulator += hz * ratio / static_cast<double>(rate);
        // Phases count cycles, so dropping whole ones changes nothing audible and keeps the float
        // casts above precise on long notes.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
    return b;
}

Buffer Pad(int rate, Rng& rng, float hz, float seconds) {
    const float release = 1.2f;
    Buffer b(static_cast<size_t>(Samples(seconds + release, rate)));
    // In semitones: at 440 Hz the outer saws run at about 437.2 and 443.3 Hz, which beat slowly
    // against the middle one.
    const float detune[] = {-0.11f, 0.f, 0.13f};
    std::vector<Oscillator> oscs;
    for (size_t k = 0; k < 3; ++k) {
        oscs.emplace_back(Wave::Saw, rate);
        // Random phases keep the three saws from starting in step; each pad takes three draws from
        // `rng`.
        oscs.back().SetPhase(rng.Uniform());
    }
    OnePoleLowPass lp1, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        float s = 0;
        for (size_t k = 0; k < 3; ++k) s += oscs[k].Next(hz * std::pow(2.f, detune[k] / 12.f));
        const float cutoff = 900 + 500 * std::sin(kTwoPi * 0.15f * t);
        s = lp2.Process(lp1.Process(s / 3, cutoff, rate), cutoff, rate);
        b[i] = s * Adsr(t, 0.6f, 1.0f, 0.8f, seconds, release);
    }
    return b;
}

Buffer Bass(int rate, float hz, float gate, float cutoff) {
    const float release = 0.06f;
    Buffer b(static_cast<size_t>(Samples(gate + release, rate)));
    Oscillator saw(Wave::Saw, rate), sub(Wave::Sine, rate);
    Svf filter;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        const float env = Adsr(t, 0.004f, 0.25f, 0.6f, gate, release);
        // The cutoff opens at 3 times `cutoff` and settles near 0.6 times it within 0.25 s: 2100
        // Hz down to 420 Hz for 700.
        const float fc = cutoff * (0.6f + 2.4f * Decay60(t, 0.25f));
        const float s = filter.Process(saw.Next(hz), fc, 1.4f, rate).low * 0.7f + sub.Next(hz) * 0.5f;
        b[i] = SoftClip(s * 1.3f) * env;
    }
    return b;
}

Buffer Lead(int rate, float hz, float gate) {
    const float release = 0.08f;
    Buffer b(static_cast<size_t>(Samples(gate + release, rate)));
    Oscillator square(Wave::Square, rate);
    OnePoleLowPass lp1, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        // Vibrato is absent for 0.15 s, then grows to its full ±0.6% at 0.35 s, so short notes
        // stay steady.
        const float vibrato = 1 + 0.006f * std::sin(kTwoPi * 5.5f * t) * std::min(1.f, std::max(0.f, t - 0.15f) / 0.2f);
        const float s = lp2.Process(lp1.Process(square.Next(hz * vibrato), 2600, rate), 3200, rate);
        b[i] = s * Adsr(t, 0.006f, 0.12f, 0.7f, gate, release);
    }
    return b;
}

Buffer NoiseSweep(int rate, Rng& rng, float seconds, float fromHz, float toHz, float q, float attack) {
    Buffer b(static_cast<size_t>(Samples(seconds, rate)));
    Svf band;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(static_cast<int>(i), rate);
        // Linear rise, then a squared fall to zero. `attack` must be shorter than `seconds`, or
        // the fall is never reached.
        const float env = t < attack ? t / attack : std::pow(1 - (t - attack) / (seconds - attack), 2.f);
        b[i] = band.Process(rng.Bipolar(), ExpSweep(t, fromHz, toHz, seconds), q, rate).band * env;
    }
    return b;
}

}  // namespace Synth
