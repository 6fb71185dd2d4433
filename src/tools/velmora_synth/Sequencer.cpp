/*
 * Turns note text and step patterns into timed notes, then mixes a song's notes into a circular
 * buffer. ParseNotes and ParseSteps produce beats, which RenderLoop converts to samples, calling
 * Voice for each note. One Rng runs through all parts in order, so adding or moving a note that
 * draws noise changes the noise of those after it.
 */
#include "tools/velmora_synth/Sequencer.h"

#include <cmath>
#include <stdexcept>

#include "tools/velmora_synth/Instruments.h"

namespace Synth {
namespace {

// Octaves are a single digit and C4 is 60: 12 * (4 + 1) + 0. Bb3 gives 12 * 4 + 11 - 1 = 58. An
// empty name, as between two '+' signs, throws.
float NoteNumber(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note '" + std::string(name) + "'");
    int semitone = kSemitones[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
        throw std::invalid_argument("bad octave in '" + std::string(name) + "'");
    return static_cast<float>(12 * (name[i] - '0' + 1) + semitone);
}

// Drums ignore pitch and length and take velocity here; the other voices get theirs in RenderLoop.
// Plucks and bells ring past the written length, while bass and lead are released a little early
// to separate notes.
Buffer Voice(const Part& part, const Note& note, float beatSeconds, int rate, Rng& rng) {
    const float hz = MidiToHz(note.midi);
    const float seconds = note.length * beatSeconds;
    switch (part.instrument) {
        case Instrument::Kick: return Kick(rate, note.velocity);
        case Instrument::Snare: return Snare(rate, rng, note.velocity);
        // Among the step marks only 'X' exceeds 0.9, so accents get the longer hat.
        case Instrument::HiHat: return HiHat(rate, rng, note.velocity, note.velocity > 0.9f ? 0.12f : 0.04f);
        case Instrument::Pluck: return Pluck(rate, rng, hz, std::max(0.4f, seconds * 2), 0.5f);
        case Instrument::Bell: return Bell(rate, hz, std::max(0.8f, seconds * 2.5f));
        case Instrument::Pad: return Pad(rate, rng, hz, seconds);
        case Instrument::Bass: return Bass(rate, hz, seconds * 0.9f, 700);
        case Instrument::Lead: return Lead(rate, hz, seconds * 0.85f);
    }
    return {};
}

}  // namespace

std::vector<Note> ParseNotes(std::string_view text, float startBeat) {
    std::vector<Note> notes;
    float beat = startBeat;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        const size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("no length in '" + std::string(token) + "'");
        const float length = std::stof(std::string(token.substr(colon + 1)));
        std::string_view pitches = token.substr(0, colon);
        if (pitches != "-")
            while (!pitches.empty()) {
                const size_t plus = std::min(pitches.find('+'), pitches.size());
                // Chord notes share one `beat`; the cursor moves once per token, so "A3+C4+E4:4"
                // at beat 0 adds three notes there and the next token starts at 4.
                notes.push_back({beat, length, NoteNumber(pitches.substr(0, plus)), 1});
                // The last pitch has no '+' after it, so the step is capped at what remains.
                pitches.remove_prefix(std::min(pitches.size(), plus + 1));
            }
        beat += length;
    }
    return notes;
}

std::vector<Note> ParseSteps(std::string_view bar, int bars, int startBar) {
    if (bar.size() != 16) throw std::invalid_argument("a bar of steps has 16 steps: '" + std::string(bar) + "'");
    std::vector<Note> notes;
    for (int b = startBar; b < startBar + bars; ++b)
        for (size_t step = 0; step < 16; ++step) {
            const char c = bar[step];
            if (c == '.') continue;
            const float velocity = c == 'X'   ? 1.f
                                   : c == 'x' ? 0.75f
                                   : c == 'o' ? 0.45f
                                              : throw std::invalid_argument(std::string("bad step '") + c + "'");
            // Step 6 of bar 1 lands on beat 4 + 1.5 = 5.5.
            notes.push_back({static_cast<float>(b * 4) + static_cast<float>(step) * 0.25f, 0.25f, 0, velocity});
        }
    return notes;
}

Buffer RenderLoop(const Song& song, int rate) {
    const float beatSeconds = 60.f / song.bpm;
    // 16 bars at 120 bpm make 64 beats of 0.5 s, or 32 s. The length must be at least one sample,
    // since positions below are taken modulo `loop`.
    const size_t loop = static_cast<size_t>(Samples(static_cast<float>(song.bars * 4) * beatSeconds, rate));
    Rng rng(song.seed);
    Buffer dry(loop, 0.f), send(loop, 0.f);
    for (const Part& part : song.parts)
        for (const Note& note : part.notes) {
            const Buffer voice = Voice(part, note, beatSeconds, rate, rng);
            const size_t start = static_cast<size_t>(Samples(note.beat * beatSeconds, rate)) % loop;
            for (size_t i = 0; i < voice.size(); ++i) {
                // Drum voices already contain their velocity, so it is not applied twice. The
                // comparison relies on Kick, Snare and HiHat coming first in the enum.
                const float s = voice[i] * part.gain * (part.instrument <= Instrument::HiHat ? 1.f : note.velocity);
                // Wrapping folds a ringing tail back onto the start, even when a voice is longer
                // than the loop.
                dry[(start + i) % loop] += s;
                send[(start + i) % loop] += s * part.reverbSend;
            }
        }
    // Two passes through the reverb: the second starts with the tail of the first, as each repeat does.
    Reverb reverb(rate, song.reverbSeconds, 0.4f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < loop; ++i) {
            const float wet = reverb.Process(send[i]);
            if (pass == 1) dry[i] += wet;
        }
    // Clipping and scaling treat each sample alone, so the seam stays intact; edge fades here
    // would leave a dip at every repeat.
    for (float& s : dry) s = SoftClip(s * 0.9f);
    Normalize(dry, 0.89f);
    return dry;
}

}  // namespace Synth
