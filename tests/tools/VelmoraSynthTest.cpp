/*
 * Checks the synth at two levels: each catalog recipe is rendered whole and judged by its samples,
 * while the note and step parsers are fed short strings whose beats can be worked out by hand. Bad
 * input must throw from the parsers, but comes back from RenderAll as false plus an error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tools/velmora_synth/Catalog.h"
#include "tools/velmora_synth/Sequencer.h"

namespace {

// Sums in double to limit rounding over long buffers; an empty buffer divides by 1 and gives 0.
float Rms(const Synth::Buffer& b) {
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, b.size()))));
}

// Every recipe renders the same samples twice, sounds, and stays below full scale; the music loops
// without a jump at the seam.
TEST(VelmoraSynth, EveryRecipeIsReproducibleAudibleAndUnclipped) {
    for (const Synth::Recipe& r : Synth::Catalog()) {
        SCOPED_TRACE(std::string(r.name));
        const Synth::Buffer a = r.render(r), b = r.render(r);
        EXPECT_EQ(a, b);
        // Must be fatal, since front() and back() below need at least one sample.
        ASSERT_FALSE(a.empty());
        float peak = 0;
        for (float s : a) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(Rms(a), 0.05f);
        if (r.name.starts_with("music_")) {
            EXPECT_GE(a.size(), static_cast<size_t>(30 * r.rate));
            EXPECT_LE(a.size(), static_cast<size_t>(45 * r.rate));
            EXPECT_LT(std::abs(a.back() - a.front()), 0.2f) << "the loop's seam";
        }
    }
}

TEST(VelmoraSynth, NotesAndStepsParseAndBadTokensAreNamed) {
    // Starting at beat 4, A4 ends at 5, the rest moves on to 5.5, both chord notes share 5.5, and
    // 1.5 beats later Bb3 lands on 7.
    const auto notes = Synth::ParseNotes("A4:1 -:0.5 C#5+E5:1.5 Bb3:1", 4);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_FLOAT_EQ(notes[0].midi, 69);
    EXPECT_FLOAT_EQ(notes[0].beat, 4);
    EXPECT_FLOAT_EQ(notes[1].midi, 73);
    EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
    EXPECT_FLOAT_EQ(notes[2].midi, 76);
    EXPECT_FLOAT_EQ(notes[3].midi, 58);
    EXPECT_FLOAT_EQ(notes[3].beat, 7);
    // Three hits over two passes give six steps; the last is 8 + 8 * 0.25 = beat 10.
    const auto steps = Synth::ParseSteps("X...x...o.......", 2, 1);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_FLOAT_EQ(steps[0].beat, 4);
    EXPECT_FLOAT_EQ(steps[5].beat, 10);
    EXPECT_FLOAT_EQ(steps[2].velocity, 0.45f);
    for (const char* bad : {"H4:1", "A:1", "A4", "A44:1"})
        EXPECT_THROW(Synth::ParseNotes(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Synth::ParseSteps("x...", 1), std::invalid_argument);
    std::string log, error;
    EXPECT_FALSE(Synth::RenderAll("/nonexistent", "nope", log, error));
    EXPECT_EQ(error, "no recipe named 'nope'");
}

}  // namespace
