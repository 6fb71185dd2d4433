#pragma once
// A small step sequencer: parts of notes in beats, rendered into one seamless loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/velmora_synth/Dsp.h"

namespace Synth {

struct Note {
    float beat = 0;    // start, from the loop's start
    float length = 1;  // beats
    float midi = 60;
    float velocity = 1;
};

enum class Instrument { Kick, Snare, HiHat, Pluck, Bell, Pad, Bass, Lead };

struct Part {
    Instrument instrument;
    float gain = 1;
    float reverbSend = 0;  // share of the part sent to the reverb
    std::vector<Note> notes;
};

struct Song {
    float bpm = 120;
    int bars = 16;  // of four beats
    uint64_t seed = 1;
    float reverbSeconds = 1.6f;
    std::vector<Part> parts;
};

// "E5:1.5 D5:0.5 -:1 A3+C4+E4:4": note names with octaves (sharps '#', flats 'b'), '+' for chords,
// '-' for rests, and lengths in beats. Throws std::invalid_argument naming the bad token.
std::vector<Note> ParseNotes(std::string_view text, float startBeat = 0);
// One bar of sixteenth steps, repeated over `bars` from `startBar`: 'X' accent, 'x' normal, 'o' soft,
// '.' rest. A note on a drum part plays at `midi` 0.
std::vector<Note> ParseSteps(std::string_view bar, int bars, int startBar = 0);

// The song as one loop of exactly bars × 4 beats: what rings past the end comes back in at the start,
// and the reverb carries over the seam, so the loop repeats without a click or a gap.
Buffer RenderLoop(const Song& song, int rate);

}  // namespace Synth
