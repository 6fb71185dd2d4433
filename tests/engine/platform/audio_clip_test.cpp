/*
 * Checks the shipped audio clips and the WAV loader. The first test walks the audio folder under
 * the current asset root and measures each clip; the WavTest cases point the root at a temporary
 * folder and write their own good and broken files there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/Platform.h"

using namespace Engine;

namespace {
// Shipped clips are recipes or WAV files rendered by our synth tool: each must load and sound, and
// a WAV must not be clipped.
TEST(AudioClipAssetTest, EveryShippedClipLoadsSoundsAndIsNotClipped) {
    RegisterPlatformTypes();
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Assets::Root()) / "audio")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = "audio/" + entry.path().stem().string();
        auto* clip = AssetDatabase::Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        // A clip without a WAV is a recipe, and only its sample count is checked, against its
        // duration. Loudness and peak are measured for WAV clips alone.
        if (clip->wav.empty()) {
            EXPECT_EQ(clip->sampleCount(), std::lround(clip->duration * AudioClip::kSampleRate)) << name;
        } else {
            double sum = 0;
            float peak = 0;
            for (float s : clip->samples()) {
                sum += double(s) * s;
                peak = std::max(peak, std::abs(s));
            }
            // For an empty clip the divisor becomes 1 and the result 0, so it fails as silent
            // instead of dividing by zero.
            const double rms = std::sqrt(sum / std::max(1, clip->sampleCount()));
            EXPECT_GT(clip->length(), 0.05f) << name;
            EXPECT_GT(rms, 0.03) << name << " is (nearly) silent";
            EXPECT_LT(peak, 0.98f) << name << " reaches full scale";
        }
        ++clips;
    }
    // Without this, a folder with no clips would pass with nothing checked.
    EXPECT_GT(clips, 0);
}

// Writes the bytes as they lie in memory, which matches WAV's little-endian order only on a
// little-endian machine.
void Put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

class WavTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test process: ctest runs these tests in parallel.
        root = std::filesystem::temp_directory_path() / ("velmora-wav-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "audio");
        Assets::SetRoot(root.string());
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Half a second of 16-bit stereo at 22050 Hz, full scale on the left, silent on the right.
    void WriteStereoWav(const std::string& name) {
        // A frame is two channels of two bytes, so 11025 frames at 22050 Hz make 0.5 s and 44100
        // bytes.
        const uint32_t frames = 11025, bytes = frames * 4;
        std::ofstream out(root / name, std::ios::binary);
        out << "RIFF";
        // The size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
        // the data header, then the samples.
        Put32(out, 36 + bytes);
        out << "WAVEfmt ";
        Put32(out, 16);
        Put16(out, 1);
        Put16(out, 2);
        Put32(out, 22050);
        Put32(out, 22050 * 4);
        Put16(out, 4);
        Put16(out, 16);
        out << "data";
        Put32(out, bytes);
        for (uint32_t i = 0; i < frames; ++i) {
            // 16384 / 32768 reads back as 0.5.
            Put16(out, 16384);
            Put16(out, 0);
        }
    }
    std::filesystem::path root;
};

TEST_F(WavTest, WavBecomesMonoAtTheMixerRate) {
    WriteStereoWav("audio/tone.wav");
    std::string error;
    auto clip = AudioClip::LoadWav("audio/tone.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    // The sample is taken from the middle, away from any effect of resampling at the ends.
    EXPECT_NEAR(clip->samples()[clip->sampleCount() / 2], 0.25f, 0.01f);  // (0.5 + 0) / 2
}

// The same error string is used twice, so the second failure must put its own path in. Messages
// name files from assets/, though the root here is a temporary folder.
TEST_F(WavTest, MissingOrBrokenWavNamesTheFile) {
    std::ofstream(root / "audio/bad.wav") << "not a wav";
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("audio/missing.wav", error), nullptr);
    EXPECT_NE(error.find("assets/audio/missing.wav"), std::string::npos) << error;
    EXPECT_EQ(AudioClip::LoadWav("audio/bad.wav", error), nullptr);
    EXPECT_NE(error.find("assets/audio/bad.wav: not a readable WAV file"), std::string::npos) << error;
    AudioClip recipe;
    recipe.wav = "audio/bad.wav";
    EXPECT_NE(recipe.Validate().find("'wav': assets/audio/bad.wav"), std::string::npos);
}

}  // namespace
