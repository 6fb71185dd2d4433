#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/PlatformFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/time/TimeManager.h"
#include "game/ads/AdManager.h"

namespace {

using Game::Audio::AudioManager;
using Test::MenuFixture;

float MusicDecibels() {
    float db = 0;
    Engine::AudioMixer::GetFloat("MusicVolume", db);
    return db;
}

struct Clock {
    const char* name;
    float timeScale;
};

// The switch's fades run in real time: a pause (time scale 0) or slow motion holds none of them.
class MusicFades : public MenuFixture, public ::testing::WithParamInterface<Clock> {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MakePauseCanvas();
        if (GetParam().timeScale == 0)
            Game::Core::TimeManager::Instance()->FreezeTime();
        else
            Game::Core::TimeManager::Instance()->SetTimeScale(GetParam().timeScale);
        ASSERT_FLOAT_EQ(Music().Gain(), 1.f);
    }
};

TEST_P(MusicFades, TheSwitchFadesOverThreeTenthsOfASecond) {
    Music().OnBtnPressed();
    StepFor(0.16f);
    EXPECT_NEAR(Music().Gain(), 0.5f, 0.1f);
    EXPECT_LT(MusicDecibels(), 0.f);
    EXPECT_GT(MusicDecibels(), Engine::kSilenceDb);
    StepFor(0.2f);
    EXPECT_EQ(Music().Gain(), 0.f);
    EXPECT_EQ(MusicDecibels(), Engine::kSilenceDb);
    EXPECT_TRUE(Music().offIcon.Get() == nullptr);  // the level's switch has none
}

TEST_P(MusicFades, TwoTapsWithinTheFadeEndWhereTheyStartedFadingBack) {
    Music().OnBtnPressed();
    StepFor(0.1f);
    Music().OnBtnPressed();
    EXPECT_TRUE(Music().active);
    EXPECT_GT(Music().Gain(), 0.f);
    EXPECT_LT(Music().Gain(), 1.f);
    StepFor(0.32f);
    EXPECT_FLOAT_EQ(Music().Gain(), 1.f);
    EXPECT_FLOAT_EQ(MusicDecibels(), 0.f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("sound", -1), 1);
}

TEST_P(MusicFades, AnAdOnScreenCutsTheMusicAndItsCloseBringsItBack) {
    AdManager::OnAdOpen.Invoke();
    Frame();
    EXPECT_EQ(MusicDecibels(), Engine::kSilenceDb);
    AdManager::OnAdClosed.Invoke();
    Frame();
    EXPECT_FLOAT_EQ(MusicDecibels(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MusicFades,
                         ::testing::Values(Clock{"Normal", 1}, Clock{"SlowMotion", 0.2f}, Clock{"Paused", 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The playlist loops: each track fades out over one second from 0.3 s before its end, then the next
// one comes in.
class MusicPlaylistTest : public MenuFixture {};

TEST_F(MusicPlaylistTest, ChangesTracksAtTheEndOfEachAndLoops) {
    MakePauseCanvas();
    auto* menuTrack = Engine::AssetDatabase::Load<Game::Audio::SoundAudioClip>("settings/sounds/MusicMenu");
    auto* levelTrack = Engine::AssetDatabase::Load<Game::Audio::SoundAudioClip>("settings/sounds/MusicLevel");
    ASSERT_TRUE(menuTrack && levelTrack);
    Engine::Destroy(gameCanvas);
    Frame();
    {
        Engine::CreationBatch batch;
        auto* sound = Engine::GameObject::Create("MusicButton")->AddComponent<Skyshard::Sound>();
        sound->music = {menuTrack, levelTrack};
        sound->volume = 1;
    }
    auto* audio = AudioManager::Instance();
    // The level track fades out over 1 s; the first of the list comes in at 1 s, the second 1.7 s
    // after the first's length (its fade starts 0.3 s before its end and lasts 1 s).
    StepFor(1.1f);
    EXPECT_EQ(audio->CurrentMusic(), menuTrack);
    const float menuLength = menuTrack->AudioClip->length();
    StepFor(menuLength + 0.1f, 0.05f);  // 1.2 s past its length
    EXPECT_EQ(audio->CurrentMusic(), menuTrack) << "fading out";
    EXPECT_LT(Skyshard::Sound::Instance()->Gain(), 1.f);
    StepFor(0.6f, 0.05f);  // 1.8 s past
    EXPECT_EQ(audio->CurrentMusic(), levelTrack);
    StepFor(levelTrack->AudioClip->length() + 0.8f, 0.05f);
    EXPECT_EQ(audio->CurrentMusic(), menuTrack) << "and round again";
}

// The switches are the player's: sound in the save record, music in the preferences, both kept when
// the app quits and read back by the next run.
class SwitchRunsTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::RegisterPlatformTypes();
        Game::RegisterPoolTypes();
        Game::RegisterGameAudioTypes();
        Game::RegisterMenuTypes();
        StartRun();
    }
    void StartRun() {
        StartPlatform();
        const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
          {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
            "_soundPool": {"Template": "templates/Sound", "PoolSize": 2, "AutoFillPool": true}}}]},
          {"name": "AudioManager", "template": "templates/AudioManager"},
          {"name": "Settings", "components": [
            {"type": "Skyshard.Sound", "fields": {"music": [{"asset": "settings/sounds/MusicMenu"}], "volume": 1}},
            {"type": "SettingsPanel"}]}]})");
        {
            Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
            ASSERT_TRUE(builder.BuildScene(doc, "settings.json")) << builder.error();
        }
        StepFor(2);  // the first track is in
        panel =
            Engine::SceneManager::GetActiveScene().GetRootGameObjects().back()->GetComponent<Game::UI::SettingsPanel>();
    }
    void Restart() {
        Engine::Platform::Shutdown();
        Engine::Runtime::Shutdown();
        StartRun();
    }
    Game::UI::SettingsPanel* panel = nullptr;
};

TEST_F(SwitchRunsTest, TheSoundAndMusicSwitchesPersistAcrossRuns) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->SoundOn());
    EXPECT_TRUE(panel->MusicOn());
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "back on" : "off");
        panel->ToggleSound();
        panel->ToggleMusic();
        Restart();
        EXPECT_EQ(AudioManager::Instance()->SoundsEnabled(), on);
        EXPECT_EQ(Skyshard::Sound::Instance()->active, on);
        EXPECT_EQ(Skyshard::Sound::Instance()->Gain(), on ? 1.f : 0.f);
        EXPECT_EQ(MusicDecibels(), on ? 0.f : Engine::kSilenceDb);
    }
}

}  // namespace
