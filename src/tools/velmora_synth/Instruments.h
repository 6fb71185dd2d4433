#pragma once
// The voices of the music and the pieces of the effects: each renders one note into a new buffer.
#include "tools/velmora_synth/Dsp.h"

namespace Synth {

Buffer Kick(int rate, float velocity);
Buffer Snare(int rate, Rng& rng, float velocity);
Buffer HiHat(int rate, Rng& rng, float velocity, float seconds);
// Karplus-Strong string: a burst of noise circulating through a damped delay line.
Buffer Pluck(int rate, Rng& rng, float hz, float seconds, float brightness);
// Two-operator FM bell: the modulation fades faster than the tone, so it mellows as it rings.
Buffer Bell(int rate, float hz, float seconds, float ratio = 3.5f, float index = 2.5f);
// Detuned saws through a low pass, slow in and out.
Buffer Pad(int rate, Rng& rng, float hz, float seconds);
// Saw bass with a filter envelope; `gate` seconds held.
Buffer Bass(int rate, float hz, float gate, float cutoff);
// Square lead with delayed vibrato through a low pass.
Buffer Lead(int rate, float hz, float gate);
// Band-passed noise whose centre moves from `fromHz` to `toHz`, shaped by an attack and a release.
Buffer NoiseSweep(int rate, Rng& rng, float seconds, float fromHz, float toHz, float q, float attack);
// A sine dropping in pitch with an exponential decay: the body of thuds and booms.
Buffer Thump(int rate, float fromHz, float toHz, float sweepSeconds, float decaySeconds);
// Low-passed noise with a 60 dB decay: cracks, crunches and rumbles.
Buffer NoiseBurst(int rate, Rng& rng, float decaySeconds, float cutoffHz, bool highPass = false);

}  // namespace Synth
