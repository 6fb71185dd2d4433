/*
 * Checks audio clips from two sides: the shipped assets, loaded through the asset database, and
 * small files written into a temporary asset root. The shipped ones are measured sample by sample
 * for rate, loudness and peak. The temporary ones pin down how a WAV is mixed down and resampled,
 * and which file a load error names. Streaming is tested by comparing out-of-order reads with one
 * whole decode of the same bytes. WavTest points the asset root at its own folder, so paths in its
 * tests are relative to that folder.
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
#include "engine/platform/VorbisStream.h"

using namespace Engine;

namespace {
// The sample rate a WAV file's header states.
uint32_t WavRate(const std::filesystem::path& file) {
    // The rate sits at byte 24 of a canonical WAV header. A file that cannot be opened or is too
    // short for this leaves no valid rate, so a missing file gives 0 and fails the caller's
    // comparison.
    std::ifstream in(file, std::ios::binary);
    in.seekg(24);
    uint32_t rate = 0;
    in.read(reinterpret_cast<char*>(&rate), 4);
    return rate;
}

// Shipped clips are recipes or WAV and Ogg Vorbis files rendered by our synth tool at the mixer's rate
// (nothing is resampled at load): each must load and sound, and none may be clipped. Music streams.
TEST(AudioClipAssetTest, EveryShippedClipLoadsSoundsAndIsNotClipped) {
    RegisterPlatformTypes();
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Assets::Root()) / "audio")) {
        if (entry.path().extension() != ".json") continue;
        // The asset name is the path without its extension, so audio/x.json is loaded as
        // "audio/x".
        const std::string name = "audio/" + entry.path().stem().string();
        auto* clip = AssetDatabase::Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        // With neither file named, the clip is a recipe, and its sample count must be the duration
        // times the rate, rounded to the nearest whole sample.
        if (clip->wav.empty() && clip->ogg.empty()) {
            EXPECT_EQ(clip->sampleCount(), std::lround(clip->duration * AudioClip::kSampleRate)) << name;
        } else {
            if (!clip->wav.empty()) {
                EXPECT_EQ(WavRate(std::filesystem::path(Assets::Root()) / clip->wav), 48000u) << name;
            }
            // This holds both ways: a clip under the music prefix must stream, and one outside it
            // must not.
            EXPECT_EQ(clip->streamed(), name.starts_with("audio/music")) << name;
            double sum = 0;
            float peak = 0;
            for (size_t i = 0; i < static_cast<size_t>(clip->sampleCount()); ++i) {
                const float s = clip->SampleAt(i);
                // The squares are summed in double because a long music clip has so many samples
                // that a float sum would lose the small ones.
                sum += double(s) * s;
                peak = std::max(peak, std::abs(s));
            }
            // The max keeps an empty clip from dividing by zero; its level is then 0, which fails
            // the silence check below.
            const double rms = std::sqrt(sum / std::max(1, clip->sampleCount()));
            EXPECT_GT(clip->length(), 0.05f) << name;
            EXPECT_GT(rms, 0.03) << name << " is (nearly) silent";
            EXPECT_LT(peak, 0.98f) << name << " reaches full scale";
        }
        ++clips;
    }
    // Without this, a folder holding no clip descriptions would pass with nothing checked.
    EXPECT_GT(clips, 0);
}

// Put16 and Put32 write the value's bytes in the machine's own order, which matches WAV's
// little-endian fields on a little-endian host.
void Put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

// Gives each test an empty asset root with an audio folder, removed again afterwards.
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
        // 11025 frames at 22050 Hz last 0.5 s. A frame is two channels of two bytes, so the data
        // takes 44100 bytes.
        const uint32_t frames = 11025, bytes = frames * 4;
        std::ofstream out(root / name, std::ios::binary);
        out << "RIFF";
        // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header
        // plus the data, 44136 here.
        Put32(out, 36 + bytes);
        out << "WAVEfmt ";
        // The format chunk is 16 bytes long: PCM, two channels, the sample rate, bytes per second,
        // bytes per frame and bits per sample. The byte rate and frame size must agree with the
        // other fields.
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
            // 16384 out of 32768 reads as 0.5, and the right channel's 0 halves it in the mono
            // mix.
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
    // The length in seconds must survive the change of rate; playing the 22050 Hz frames
    // unconverted at a higher rate would shorten it.
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_NEAR(clip->samples()[clip->sampleCount() / 2], 0.25f, 0.01f);  // (0.5 + 0) / 2
}

TEST_F(WavTest, MissingOrBrokenWavNamesTheFile) {
    std::ofstream(root / "audio/bad.wav") << "not a wav";
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("audio/missing.wav", error), nullptr);
    // The message gives the path under "assets/", not the temporary folder the root really points
    // at.
    EXPECT_NE(error.find("assets/audio/missing.wav"), std::string::npos) << error;
    EXPECT_EQ(AudioClip::LoadWav("audio/bad.wav", error), nullptr);
    EXPECT_NE(error.find("assets/audio/bad.wav: not a readable WAV file"), std::string::npos) << error;
    // Validate must report the same load problem, prefixed with the name of the field that holds
    // the path.
    AudioClip recipe;
    recipe.wav = "audio/bad.wav";
    EXPECT_NE(recipe.Validate().find("'wav': assets/audio/bad.wav"), std::string::npos);
}

// A streamed clip reads the samples a whole decode gives, read on, back to its start (a loop) and back
// into its middle.
TEST(AudioClipAssetTest, AStreamedClipReadsAsItsWholeDecode) {
    std::string bytes, error;
    ASSERT_TRUE(Assets::ReadText("audio/music_level.ogg", bytes, error)) << error;
    auto whole = VorbisStream::Open(bytes, AudioClip::kSampleRate, "music", error);
    ASSERT_NE(whole, nullptr) << error;
    const std::vector<float> all = whole->DecodeAll();
    ASSERT_EQ(all.size(), whole->length());
    auto stream = VorbisStream::Open(bytes, AudioClip::kSampleRate, "music", error);
    // The start positions below need a clip of at least three blocks, since the unsigned
    // subtraction would wrap on a shorter one.
    const size_t n = all.size(), block = VorbisStream::kBlock;
    // One stream serves all five starts in this order, so it has to jump to near the end, back to
    // 0, into the middle and back again. Three blocks from each start make the reads cross block
    // borders.
    for (size_t start : {size_t{0}, n - 3 * block, size_t{0}, n / 2 + 17, size_t{5}}) {
        SCOPED_TRACE(start);
        // Equality is exact, so a seek may not change even the last bit. The assert stops at the
        // first difference instead of reporting thousands.
        for (size_t i = start; i < std::min(n, start + 3 * block); ++i) ASSERT_EQ(stream->At(i), all[i]) << i;
    }
    EXPECT_EQ(stream->At(n), 0.0f) << "past the end";
}

TEST_F(WavTest, BrokenOrForeignOggNamesTheFile) {
    std::ofstream(root / "audio/bad.ogg") << "not an ogg";
    AudioClip clip;
    clip.ogg = "audio/bad.ogg";
    EXPECT_NE(clip.Validate().find("'ogg': assets/audio/bad.ogg: not a readable Ogg Vorbis file"), std::string::npos)
        << clip.Validate();
    // The same clip object is validated again with another path, so the result has to follow the
    // current field.
    clip.ogg = "audio/missing.ogg";
    EXPECT_NE(clip.Validate().find("assets/audio/missing.ogg"), std::string::npos) << clip.Validate();
    std::string error;
    // Open takes the bytes themselves, so the name is there just to identify the source in the
    // error.
    EXPECT_EQ(VorbisStream::Open(std::string(4, 'x'), 48000, "x.ogg", error), nullptr);
    EXPECT_NE(error.find("x.ogg: not a readable Ogg Vorbis file"), std::string::npos) << error;
}

}  // namespace
