/*
 * Checks decibel conversion, the mixer's named volumes, playback timing, mixing and synthesized
 * clips. The fixture tests run on the null device, where frame steps move playback forward, while
 * the mixing test pulls samples itself through AudioSource::MixAll. Mixer levels are reached
 * through static calls, so a test that depends on a level sets it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioSource.h"

using namespace Engine;

namespace {
TEST(DecibelTest, DecibelsAndGainConvertBothWays) {
    // The pairs follow gain = 10^(dB/20): -20 dB gives 0.1, and -6.0206 dB gives one half.
    const std::pair<float, float> cases[] = {{0, 1}, {-20, 0.1f}, {-6.0206f, 0.5f}, {20, 10}, {-40, 0.01f}};
    for (const auto& [db, gain] : cases) {
        EXPECT_NEAR(DecibelsToGain(db), gain, 1e-4f) << db;
        EXPECT_NEAR(GainToDecibels(gain), db, 1e-3f) << gain;
    }
    // -80 dB is the floor and means true silence: the formula alone would still give 0.0001. In
    // the other direction a gain of 1e-9 would be -180 dB and is held at -80.
    EXPECT_EQ(DecibelsToGain(-80), 0.f);
    EXPECT_EQ(DecibelsToGain(-200), 0.f);
    EXPECT_EQ(GainToDecibels(0), -80.f);
    EXPECT_EQ(GainToDecibels(1e-9f), -80.f);
}

TEST(DecibelTest, ExposedParametersByName) {
    EXPECT_TRUE(AudioMixer::SetFloat("SoundsVolume", -20));
    EXPECT_TRUE(AudioMixer::SetFloat("MasterVolume", -6.0206f));
    float db = 0;
    EXPECT_TRUE(AudioMixer::GetFloat("SoundsVolume", db));
    EXPECT_FLOAT_EQ(db, -20);
    // A group's gain is multiplied by the master's: 0.1 * 0.5 = 0.05 for effects, while music
    // shows the master's 0.5 alone.
    EXPECT_NEAR(AudioMixer::EffectiveGain(MixerGroup::SFX), 0.05f, 1e-4f);
    EXPECT_NEAR(AudioMixer::EffectiveGain(MixerGroup::Music), 0.5f, 1e-4f);
    EXPECT_FALSE(AudioMixer::SetFloat("Volume", 0));
    EXPECT_FALSE(AudioMixer::GetFloat("Volume", db));
    AudioMixer::SetFloat("MusicVolume", -300);
    AudioMixer::GetFloat("MusicVolume", db);
    EXPECT_EQ(db, -80.f);
}

class AudioTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        StartPlatform();
        ASSERT_FALSE(AudioDevice::IsOpen());  // headless: the null device
        // With every sample at 1, a mixed sample equals the product of the gains applied to it.
        clip = AudioClip::FromSamples(std::vector<float>(AudioClip::kSampleRate, 1.f), "one second");
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = clip.get();
        source->playbackEnded.Add(nullptr, this, [this](AudioSource&) { endedAt.push_back(Time::unscaledTime()); });
    }
    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
    std::vector<float> endedAt;
};

TEST_F(AudioTest, NullDeviceAdvancesPlaybackWithRealTimeAndFiresTheEndOnce) {
    Step(0.1f);
    source->Play();
    Step(0.1f, 5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // Twelve frames have run by now. The clip ends in the eleventh, at 1.1 s, and the twelfth
    // would reveal a second end notice.
    Step(0.1f, 6);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0], 1.1f, 1e-4f);  // played at 0.1 s, one second long
}

TEST_F(AudioTest, PitchScalesPlaybackSpeedAndPauseHoldsIt) {
    source->pitch = 2;
    source->Play();
    Step(0.1f, 2);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    source->Pause();
    Step(0.1f, 3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    source->UnPause();
    // Playback resumes from 0.4 s, and three frames at double speed add 0.6 s, which just reaches
    // the clip's end.
    Step(0.1f, 3);
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(AudioTest, LoopingClipNeverEndsAndStopRaisesNoEnd) {
    source->loop = true;
    source->Play();
    Step(0.1f, 25);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s of playing a one-second clip wraps twice and leaves 0.5 s.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->Stop();
    Step(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(endedAt.empty());
}

TEST_F(AudioTest, MixOutputFollowsVolumeMuteAndTheGroupChain) {
    AudioMixer::SetFloat("MasterVolume", -6.0206f);
    AudioMixer::SetFloat("SoundsVolume", -20);
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(clip.get(), 0.5f);
    std::vector<float> out(64, 0.f);
    AudioSource::MixAll(out.data(), 64);
    EXPECT_NEAR(out[10], 0.5f * 0.5f * 0.1f * 1.5f, 1e-5f);  // the clip plus the half-volume one-shot
    source->mute = true;
    // The buffer is cleared so that the zero below speaks for the second mix and not for what the
    // first one left.
    std::fill(out.begin(), out.end(), 0.f);
    AudioSource::MixAll(out.data(), 64);
    EXPECT_EQ(out[10], 0.f);
    EXPECT_NEAR(source->time(), 128.f / AudioClip::kSampleRate, 1e-6f);  // muted sources still advance
}

TEST(AudioClipTest, RecipeSynthesizesItsDurationWithinItsVolume) {
    AudioClip c;
    c.waveform = Waveform::Square;
    c.duration = 0.5f;
    c.volume = 0.4f;
    EXPECT_EQ(c.sampleCount(), AudioClip::kSampleRate / 2);
    float peak = 0;
    for (float s : c.samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.4f, 1e-3f);
    EXPECT_EQ(c.samples().front(), 0.f);  // the attack starts from silence
}

TEST(AudioClipTest, BadRecipesNameTheField) {
    AudioClip c;
    c.duration = 0;
    EXPECT_NE(c.Validate().find("'duration'"), std::string::npos);
    c.duration = 1;
    c.startFrequency = 30000;
    // The message uses the name 'frequency', although the member is startFrequency.
    EXPECT_NE(c.Validate().find("'frequency'"), std::string::npos);
}

}  // namespace
