/*
 * Builds two songs as plain data: a tempo, a length in bars, and parts whose notes carry a start
 * beat, a length in beats, a pitch in semitones and a loudness. Pad, bass and arpeggio are
 * computed from one shared chord list, so changing a chord moves all three together; melody and
 * drums are written as text and handed to the parsers. Nothing here ties the parts to each other
 * or to the song's bar count, so their lengths have to be kept equal by hand at four beats a bar.
 */
#include "tools/velmora_synth/Songs.h"

#include <array>
#include <string_view>
#include <vector>

namespace Synth::Songs {
namespace {

struct Chord {
    // Root first, then third and fifth: the bass and the arpeggio take notes[0] as the root, so an
    // inverted chord would shift both.
    std::array<float, 3> notes;  // a triad around the third octave
};

Chord ChordOf(std::string_view name) {
    struct Named {
        std::string_view name;
        Chord chord;
    };
    static const Named kChords[] = {{"Am", {{45, 48, 52}}}, {"F", {{41, 45, 48}}}, {"C", {{48, 52, 55}}},
                                    {"G", {{43, 47, 50}}},  {"E", {{40, 44, 47}}}, {"Dm", {{50, 53, 57}}},
                                    {"Bb", {{46, 50, 53}}}, {"A", {{45, 49, 52}}}, {"Gm", {{43, 46, 50}}}};
    for (const Named& n : kChords)
        if (n.name == name) return n.chord;
    // An unknown name quietly plays as Am, so a misspelt chord is heard rather than reported.
    return kChords[0].chord;
}

// The root of a chord brought into the bass's octave (A1 to G#2).
float BassRoot(const Chord& c) {
    // The range is 33 up to but not including 45, which gives a root one possible pitch. Am goes
    // 45 to 33 and stays; E goes 40 to 28, falls below the range and comes back up to 40.
    float root = c.notes[0] - 12;
    while (root < 33) root += 12;
    while (root >= 45) root -= 12;
    return root;
}

// Each chord held for `barsEach` bars, one after another.
Part PadPart(const std::vector<std::string_view>& chords, int barsEach, float gain) {
    Part p{Instrument::Pad, gain, 0.5f, {}};
    for (size_t i = 0; i < chords.size(); ++i) {
        const Chord c = ChordOf(chords[i]);
        // The chord stops a quarter beat before the next one starts: at two bars each, chord 1
        // starts on beat 8 and lasts 7.75 beats.
        for (float n : c.notes)
            p.notes.push_back(
                {static_cast<float>(i * barsEach * 4), static_cast<float>(barsEach * 4) - 0.25f, n + 12, 0.8f});
    }
    return p;
}

// A bass line of eighths per bar; in `pattern` 'R' is the root, 'O' its octave, 'F' the fifth, '.' a rest.
Part BassPart(const std::vector<std::string_view>& chords, int barsEach, std::string_view pattern, float gain) {
    Part p{Instrument::Bass, gain, 0.05f, {}};
    for (size_t i = 0; i < chords.size(); ++i) {
        const float root = BassRoot(ChordOf(chords[i]));
        for (int bar = 0; bar < barsEach; ++bar)
            for (size_t step = 0; step < pattern.size(); ++step) {
                const char c = pattern[step];
                if (c == '.') continue;
                // A character other than 'O', 'F' or '.' sounds the root.
                const float note = root + (c == 'O' ? 12.f : c == 'F' ? 7.f : 0.f);
                // In the menu, the 'F' at step 5 in the second bar of chord 1 (F, root 41) lands
                // on beat (1 * 2 + 1) * 4 + 2.5 = 14.5 with note 48.
                const float beat =
                    static_cast<float>((static_cast<int>(i) * barsEach + bar) * 4) + static_cast<float>(step) * 0.5f;
                p.notes.push_back({beat, 0.5f, note, step % 2 == 0 ? 1.f : 0.8f});
            }
    }
    return p;
}

// Chord tones climbing and falling in eighths, two octaves up.
Part ArpPart(const std::vector<std::string_view>& chords, int barsEach, float gain) {
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};  // 3: the root an octave up
    Part p{Instrument::Pluck, gain, 0.35f, {}};
    for (size_t i = 0; i < chords.size(); ++i) {
        const Chord c = ChordOf(chords[i]);
        for (int step = 0; step < barsEach * 8; ++step) {
            const int k = kOrder[step % 8];
            // Index 3 lies outside the triad and must be handled before the lookup. Am gives 57,
            // 60, 64, 69, 64, 60, 57, 60 over a bar.
            const float note = (k == 3 ? c.notes[0] + 12 : c.notes[static_cast<size_t>(k)]) + 12;
            const float beat = static_cast<float>(static_cast<int>(i) * barsEach * 4) + static_cast<float>(step) * 0.5f;
            p.notes.push_back({beat, 0.5f, note, step % 4 == 0 ? 1.f : 0.7f});
        }
    }
    return p;
}

Part Drums(Instrument drum, float gain, std::string_view bar, int bars, float send = 0.1f) {
    return {drum, gain, send, ParseSteps(bar, bars)};
}

Part Melody(Instrument voice, float gain, float send, std::string_view notes) {
    return {voice, gain, send, ParseNotes(notes)};
}

}  // namespace

Song Menu() {
    const std::vector<std::string_view> chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    Song s;
    s.bpm = 90;
    // Eight chords of two bars each; the melody's 64 beats and the drums' bar count match this
    // too.
    s.bars = 16;
    s.seed = 0x6d656e75;  // "menu"
    s.reverbSeconds = 2.2f;
    s.parts.push_back(PadPart(chords, 2, 0.22f));
    s.parts.push_back(BassPart(chords, 2, "R..R.F..", 0.32f));
    s.parts.push_back(ArpPart(chords, 2, 0.16f));
    s.parts.push_back(Melody(Instrument::Bell, 0.30f, 0.45f,
                             "E5:1.5 D5:0.5 C5:1 A4:1  B4:1 C5:1 E5:2 "
                             "F5:1.5 E5:0.5 C5:1 A4:1  C5:3 -:1 "
                             "G5:1.5 E5:0.5 C5:1 E5:1  D5:1 C5:1 G4:2 "
                             "B4:1.5 C5:0.5 D5:1 G5:1  D5:3 -:1 "
                             "A5:1.5 G5:0.5 E5:1 C5:1  D5:1 E5:1 A4:2 "
                             "F5:1 A5:1 G5:1 F5:1  E5:2 C5:2 "
                             "D5:1.5 E5:0.5 F5:1 D5:1  B4:2 G4:2 "
                             "G#4:1 B4:1 E5:1 G#5:1  E5:2 -:2"));
    s.parts.push_back(Drums(Instrument::Kick, 0.45f, "x.......x..o....", 16));
    s.parts.push_back(Drums(Instrument::Snare, 0.16f, "....o.......o...", 16, 0.3f));
    s.parts.push_back(Drums(Instrument::HiHat, 0.18f, "o.o.o.o.o.o.o.oo", 16));
    return s;
}

Song Level() {
    const std::vector<std::string_view> chords = {"Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A",  "Gm", "Gm",
                                                  "Dm", "Dm", "Bb", "C", "A",  "A",  "Dm", "Bb", "C",  "A"};
    Song s;
    s.bpm = 120;
    // Twenty chords of one bar each, so adding or dropping a chord also means changing this, the
    // melody's 80 beats and the three drum counts.
    s.bars = 20;
    s.seed = 0x6c657665;  // "leve"
    s.reverbSeconds = 1.3f;
    s.parts.push_back(PadPart(chords, 1, 0.12f));
    s.parts.push_back(BassPart(chords, 1, "RROORRFO", 0.38f));
    s.parts.push_back(ArpPart(chords, 1, 0.10f));
    // The melody follows the chords bar by bar, with C# over the A chords, and rests for bars 17
    // and 18 before returning on the C chord.
    s.parts.push_back(Melody(Instrument::Lead, 0.16f, 0.25f,
                             "D5:0.5 -:0.5 D5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5  E5:1 F5:0.5 E5:0.5 D5:2 "
                             "D5:0.5 -:0.5 D5:0.5 F5:0.5 Bb5:1 A5:0.5 G5:0.5  A5:1.5 G5:0.5 E5:1 C5:1 "
                             "D5:0.5 -:0.5 D5:0.5 F5:0.5 A5:1 C6:0.5 A5:0.5  G5:1 F5:0.5 E5:0.5 F5:2 "
                             "F5:0.5 G5:0.5 F5:0.5 D5:0.5 Bb4:1 D5:1  C#5:1.5 E5:0.5 A5:2 "
                             "G5:2 F5:1 D5:1  Bb5:2 A5:1 G5:1  A5:3 F5:1  D5:4 "
                             "D6:1 C6:0.5 Bb5:0.5 A5:1 F5:1  G5:1 E5:1 C5:1 E5:1  C#6:1.5 A5:0.5 E5:1 C#5:1  A4:2 -:2 "
                             "-:4 -:4  E5:0.5 G5:0.5 C6:1 Bb5:0.5 A5:0.5 G5:1  A5:1 E5:1 C#5:1 E5:1"));
    s.parts.push_back(Drums(Instrument::Kick, 0.55f, "X.....x...x.....", 20));
    s.parts.push_back(Drums(Instrument::Snare, 0.32f, "....X.......X..o", 20, 0.2f));
    s.parts.push_back(Drums(Instrument::HiHat, 0.22f, "xoxoxoxoxoxoxoXo", 20));
    return s;
}

}  // namespace Synth::Songs
