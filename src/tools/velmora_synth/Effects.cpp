#include "tools/velmora_synth/Effects.h"

#include <cmath>
#include <numbers>

#include "tools/velmora_synth/Instruments.h"

namespace Synth::Effects {
namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
float T(size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }
size_t At(float seconds, int rate) { return static_cast<size_t>(Samples(seconds, rate)); }

// Rounds off the very top, where resampling to the mixer's rate would overshoot, fades the ends
// and sets the peak.
Buffer Finish(Buffer b, int rate, float peak = 0.89f) {
    OnePoleLowPass top;
    for (float& s : b) s = top.Process(s, 12000, rate);
    EdgeFades(b, rate);
    Normalize(b, peak);
    return b;
}

// A vowel-like grunt: a gliding saw through two formant band passes.
Buffer Grunt(int rate, Rng& rng, float seconds, float fromHz, float toHz) {
    Buffer b(At(seconds, rate));
    Oscillator saw(Wave::Saw, rate);
    Svf f1, f2;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i, rate);
        const float hz = ExpSweep(t, fromHz, toHz, seconds) * (1 + 0.02f * rng.Bipolar());
        const float s = saw.Next(hz);
        const float vowel = f1.Process(s, 600, 4, rate).band + 0.6f * f2.Process(s, 1100, 5, rate).band;
        b[i] = vowel * Adsr(t, 0.02f, 0.2f, 0.6f, seconds * 0.55f, seconds * 0.45f);
    }
    return b;
}
}  // namespace

// A soft padded step: a low thud, a little grit and a short scuff.
Buffer Footstep(int rate, Rng& rng) {
    Buffer b = Thump(rate, 110, 60, 0.03f, 0.09f);
    MixInto(b, NoiseBurst(rate, rng, 0.05f, 900), 0, 1.2f);
    Buffer scuff(At(0.06f, rate));
    Svf band;
    for (size_t i = 0; i < scuff.size(); ++i)
        scuff[i] = band.Process(rng.Bipolar(), 2500, 1.5f, rate).band * Decay60(T(i, rate), 0.04f);
    MixInto(b, scuff, At(0.004f, rate), 0.35f);
    b.resize(At(0.12f, rate), 0.f);
    return Finish(std::move(b), rate, 0.8f);
}

// A whoosh: band-passed air rising in pitch, with a faint tone riding it.
Buffer Dash(int rate, Rng& rng) {
    Buffer b = NoiseSweep(rate, rng, 0.34f, 350, 3200, 2.5f, 0.09f);
    Oscillator tone(Wave::Sine, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i, rate);
        b[i] += 0.08f * tone.Next(ExpSweep(t, 300, 900, 0.34f)) * std::sin(std::numbers::pi_v<float> * t / 0.34f);
    }
    return Finish(std::move(b), rate);
}

// A punch landing on the creature: thud, crack and a short falling "hurt" blip.
Buffer Hit(int rate, Rng& rng) {
    Buffer b = Thump(rate, 190, 60, 0.05f, 0.18f);
    MixInto(b, NoiseBurst(rate, rng, 0.05f, 3500), 0, 0.9f);
    Buffer blip(At(0.14f, rate));
    Oscillator square(Wave::Square, rate);
    OnePoleLowPass lp;
    for (size_t i = 0; i < blip.size(); ++i) {
        const float t = T(i, rate);
        blip[i] = lp.Process(square.Next(ExpSweep(t, 620, 300, 0.14f)), 2500, rate) * Decay60(t, 0.16f);
    }
    MixInto(b, blip, At(0.015f, rate), 0.3f);
    for (float& s : b) s = SoftClip(s * 1.5f);
    b.resize(At(0.3f, rate), 0.f);
    return Finish(std::move(b), rate);
}

// A guard going down: a groan falling away and the body hitting the floor.
Buffer GuardDeath(int rate, Rng& rng) {
    Buffer b = Grunt(rate, rng, 0.45f, 170, 95);
    Buffer fall = Thump(rate, 120, 45, 0.08f, 0.3f);
    MixInto(fall, NoiseBurst(rate, rng, 0.12f, 1200), 0, 0.7f);
    MixInto(b, fall, At(0.32f, rate), 1.1f);
    b.resize(At(0.7f, rate), 0.f);
    return Finish(std::move(b), rate);
}

// An explosion: a bright crack, a deep boom, crackling debris and a rumbling tail.
Buffer BarrelBlast(int rate, Rng& rng) {
    const float length = 1.6f;
    Buffer b = NoiseBurst(rate, rng, 0.06f, 8000);
    MixInto(b, Thump(rate, 90, 32, 0.25f, 0.9f), 0, 1.3f);
    MixInto(b, NoiseBurst(rate, rng, 1.4f, 260), 0, 2.2f);
    MixInto(b, NoiseBurst(rate, rng, 0.45f, 1500), 0, 0.8f);  // the crunch in the middle
    Buffer crackle(At(length, rate), 0.f);
    Svf band;
    for (size_t i = 0; i < crackle.size(); ++i) {
        const float t = T(i, rate);
        const float spark = rng.Uniform() < 0.004f * Decay60(t, 1.0f) ? rng.Bipolar() * 4 : 0.f;
        crackle[i] = band.Process(spark, 1800, 2, rate).band;
    }
    MixInto(b, crackle, At(0.03f, rate), 0.6f);
    for (float& s : b) s = SoftClip(s * 1.8f);
    b.resize(At(length, rate), 0.f);
    return Finish(std::move(b), rate);
}

// A bright two-note pickup chime, B5 then E6, with a bell partial on top.
Buffer Coin(int rate, Rng&) {
    Buffer b(At(0.45f, rate), 0.f);
    auto note = [&](float hz, float start, float ring) {
        Buffer n(At(ring, rate));
        Oscillator square(Wave::Square, rate), partial(Wave::Sine, rate);
        OnePoleLowPass lp;
        for (size_t i = 0; i < n.size(); ++i) {
            const float t = T(i, rate);
            n[i] = (lp.Process(square.Next(hz), 5000, rate) * 0.5f +
                    0.3f * partial.Next(hz * 2.76f) * Decay60(t, ring * 0.3f)) *
                   Decay60(t, ring);
        }
        MixInto(b, n, At(start, rate));
    };
    note(987.77f, 0, 0.09f);
    note(1318.5f, 0.07f, 0.38f);
    b.resize(At(0.45f, rate), 0.f);
    return Finish(std::move(b), rate, 0.8f);
}

// The exit door: the latch clunks, the slab grinds aside on its motor, then stops with a thunk.
Buffer Door(int rate, Rng& rng) {
    const float length = 1.2f, slide = 0.85f;
    Buffer b = Thump(rate, 200, 90, 0.02f, 0.1f);
    MixInto(b, NoiseBurst(rate, rng, 0.03f, 4000), 0, 0.6f);
    Buffer motor(At(slide, rate));
    Oscillator hum(Wave::Saw, rate);
    OnePoleLowPass lp;
    Svf grind;
    for (size_t i = 0; i < motor.size(); ++i) {
        const float t = T(i, rate);
        const float env = std::sin(std::numbers::pi_v<float> * t / slide);
        const float wobble = 1 + 0.03f * std::sin(kTwoPi * 7 * t);
        const float s = lp.Process(hum.Next(62 * wobble), 500, rate) +
                        0.5f * grind.Process(rng.Bipolar(), 900 + 500 * t, 3, rate).band;
        motor[i] = s * env;
    }
    MixInto(b, motor, At(0.08f, rate), 0.8f);
    Buffer stop = Thump(rate, 140, 55, 0.04f, 0.25f);
    MixInto(stop, NoiseBurst(rate, rng, 0.06f, 2500), 0, 0.5f);
    MixInto(b, stop, At(0.9f, rate), 1.2f);
    b.resize(At(length, rate), 0.f);
    return Finish(std::move(b), rate);
}

// A crisp interface click: a short high tick over a small body.
Buffer Button(int rate, Rng& rng) {
    Buffer b(At(0.08f, rate));
    Oscillator tick(Wave::Sine, rate), body(Wave::Sine, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = T(i, rate);
        b[i] =
            tick.Next(1900) * Decay60(t, 0.025f) + 0.6f * body.Next(ExpSweep(t, 700, 420, 0.04f)) * Decay60(t, 0.05f);
    }
    MixInto(b, NoiseBurst(rate, rng, 0.004f, 6000, true), 0, 0.5f);
    b.resize(At(0.08f, rate), 0.f);
    return Finish(std::move(b), rate, 0.75f);
}

// Coming back: a rising arpeggio of bells (C5 E5 G5 C6 E6) over a rising sweep and shimmering air.
Buffer Revive(int rate, Rng& rng) {
    const float length = 1.3f;
    Buffer b(At(length, rate), 0.f);
    const float notes[] = {72, 76, 79, 84, 88};
    for (size_t k = 0; k < 5; ++k)
        MixInto(b, Bell(rate, MidiToHz(notes[k]), 0.6f, 2.0f, 1.5f), At(0.075f * static_cast<float>(k), rate), 0.5f);
    Buffer sweep(At(0.9f, rate));
    Oscillator tri(Wave::Triangle, rate);
    for (size_t i = 0; i < sweep.size(); ++i) {
        const float t = T(i, rate);
        sweep[i] = tri.Next(ExpSweep(t, 260, 1040, 0.9f)) * std::sin(std::numbers::pi_v<float> * t / 0.9f) * 0.25f;
    }
    MixInto(b, sweep, 0);
    Buffer air = NoiseSweep(rate, rng, 1.1f, 3000, 7000, 3, 0.4f);
    MixInto(b, air, 0, 0.25f);
    b.resize(At(length, rate), 0.f);
    return Finish(std::move(b), rate);
}

// A guard's rifle: a sharp crack, a punch of low end and a short echoing tail.
Buffer Shot(int rate, Rng& rng) {
    Buffer b = NoiseBurst(rate, rng, 0.04f, 2500, true);
    OnePoleLowPass soften;  // a crack without its hiss: what is left rings, not sizzles
    for (float& s : b) s = soften.Process(s, 7000, rate);
    MixInto(b, Thump(rate, 150, 50, 0.04f, 0.15f), 0, 0.9f);
    MixInto(b, NoiseBurst(rate, rng, 0.35f, 1400), 0, 1.0f);
    for (float& s : b) s = SoftClip(s * 2);
    b.resize(At(0.4f, rate), 0.f);
    return Finish(std::move(b), rate);
}

// Seen: a sharp upward chirp and a bright two-tone sting a fifth apart, short enough to repeat.
Buffer Spotted(int rate, Rng& rng) {
    const float length = 0.42f;
    Buffer b(At(length, rate), 0.f);
    Buffer chirp(At(0.07f, rate));
    Oscillator square(Wave::Square, rate);
    OnePoleLowPass lp;
    for (size_t i = 0; i < chirp.size(); ++i) {
        const float t = T(i, rate);
        chirp[i] = lp.Process(square.Next(ExpSweep(t, 520, 1400, 0.07f)), 4500, rate) * Decay60(t, 0.12f);
    }
    MixInto(b, chirp, 0, 0.45f);
    auto sting = [&](float hz, float start) {
        Buffer n(At(length - start, rate));
        Oscillator tone(Wave::Triangle, rate), shine(Wave::Sine, rate);
        for (size_t i = 0; i < n.size(); ++i) {
            const float t = T(i, rate);
            n[i] = (tone.Next(hz) + 0.35f * shine.Next(hz * 2.01f) * Decay60(t, 0.06f)) * Decay60(t, 0.28f);
        }
        MixInto(b, n, At(start, rate), 0.6f);
    };
    sting(1174.7f, 0.05f);
    sting(1760.0f, 0.11f);
    MixInto(b, NoiseBurst(rate, rng, 0.01f, 7000, true), 0, 0.25f);
    b.resize(At(length, rate), 0.f);
    return Finish(std::move(b), rate, 0.8f);
}

}  // namespace Synth::Effects
