/*
 * Runs the audio manager against the mixer, the sound pool and a music object on a headless
 * platform. A test prepares the mixer and the settings store first, because BuildAudio creates the
 * manager and runs the frame in which it reads them. Time then moves in frames of 10 ms, and
 * results are read from mixer parameters, the pool's busy sounds and the music object. Tests that
 * rebuild the manager for each case delete the old one and step a frame before they build again.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioTest.h"

using Game::Audio::AudioManager;
using Game::Audio::Sound;
using Game::Audio::SoundLibrary;

namespace {
class AudioManagerTest : public AudioTest::Fixture {};

struct LevelCase {
    float masterDb;  // the master parameter as the mixer has it when the manager is created
    float level;
    float storedLevel;
    float expectedDb;
};

// A straight line from -40 dB just above 0 to the master's own value at 1; -80 dB at 0.
TEST_F(AudioManagerTest, LevelsAreClampedStoredAndSetOnTheirMixerParameterInDecibels) {
    // Above 0 the value is -40 + level * (master + 40). With the master at 0, level 0.25 gives
    // -30; with -10, level 0.5 gives -40 + 15 = -25 and level 0.01 gives -39.7. Level 0 leaves the
    // line and drops to -80. Levels outside 0 to 1 are stored as the nearest limit.
    const LevelCase cases[] = {
        {0, 1, 1, 0},     {0, 0.5f, 0.5f, -20},   {0, 0.25f, 0.25f, -30},
        {0, 0, 0, -80},   {0, 1.7f, 1, 0},        {0, -0.3f, 0, -80},
        {-10, 1, 1, -10}, {-10, 0.5f, 0.5f, -25}, {-10, 0.01f, 0.01f, -39.7f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.masterDb << " dB, level " << c.level);
        // A manager made while another one lives destroys its own object, so the old one goes
        // first and gets a frame to do so.
        AudioManager::DeleteInstance();
        Step(0.01f);
        Engine::AudioMixer::Reset();
        // Set before BuildAudio, since the manager takes the master value it finds at its creation
        // as the upper end of the line.
        Engine::AudioMixer::SetFloat("MasterVolume", c.masterDb);
        BuildAudio();
        // The store still holds the levels of the previous case and the new manager starts with
        // them, so both are set again.
        manager->SetSoundLevel(c.level);
        manager->SetMusicLevel(c.level);
        EXPECT_FLOAT_EQ(manager->SoundLevel(), c.storedLevel);
        EXPECT_FLOAT_EQ(manager->MusicLevel(), c.storedLevel);
        EXPECT_FLOAT_EQ(store.settings.SoundLevel, c.storedLevel);
        EXPECT_FLOAT_EQ(store.settings.MusicLevel, c.storedLevel);
        EXPECT_NEAR(Parameter("SoundsVolume"), c.expectedDb, 1e-4);
        EXPECT_NEAR(Parameter("MusicVolume"), c.expectedDb, 1e-4);
        EXPECT_FLOAT_EQ(Parameter("MasterVolume"), c.masterDb) << "the switch is on";
    }
}

TEST_F(AudioManagerTest, StartTakesTheStoredChoicesAndTheSwitchSilencesEverythingThroughTheMaster) {
    // In order: the switch, the sound level, the music level.
    store.settings = {false, 0.5f, 0.25f};
    Engine::AudioMixer::SetFloat("MasterVolume", -6);
    BuildAudio();
    EXPECT_FALSE(manager->SoundsEnabled());
    EXPECT_FLOAT_EQ(manager->SoundLevel(), 0.5f);
    EXPECT_FLOAT_EQ(manager->MusicLevel(), 0.25f);
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), -80);
    // The line runs from -40 up to the remembered -6, a span of 34, so half of it gives -23. The
    // -80 that the master shows while switched off is not used for it.
    EXPECT_FLOAT_EQ(Parameter("SoundsVolume"), -40 + 0.5f * 34);
    // The music parameter itself is well above the floor, at -40 + 0.25 * 34 = -31.5. The silence
    // comes from the master alone.
    EXPECT_FLOAT_EQ(Engine::AudioMixer::EffectiveGain(Engine::MixerGroup::Music), 0);

    manager->SetSoundsEnabled(true);
    EXPECT_TRUE(store.settings.SoundsEnabled);
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), -6) << "back to the mixer's own master value";
}

// Until the manager starts, and whenever the switch is off or the sound level is 0, a one-shot
// plays nothing and takes nothing from the pool. Music is not gated: the mixer silences it.
TEST_F(AudioManagerTest, OneShotsAreGatedBySwitchAndLevelMusicIsNot) {
    struct Gate {
        bool enabled;
        float level;
        bool plays;
    };
    BuildAudio();
    // Each round asks for two one-shots, one by clip and one by name, which is why the open gate
    // leaves two busy sounds. Three of the four rounds have at least one gate closed.
    for (const Gate g : {Gate{false, 1, false}, Gate{true, 0, false}, Gate{false, 0, false}, Gate{true, 0.1f, true}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << g.enabled << ", level " << g.level);
        manager->SetSoundsEnabled(g.enabled);
        manager->SetSoundLevel(g.level);
        manager->PlaySingleShot(Clip("settings/sounds/Beep"));
        manager->PlaySound("beep");
        EXPECT_EQ(Busy().size(), g.plays ? 2u : 0u);
        // Sends the sounds back, so the next round counts from an empty list.
        Game::Core::PoolManager::Instance()->DeactivateActivePoolObjects();
    }
    // With the switch off the music source still runs, so switching on again needs no restart.
    manager->SetSoundsEnabled(false);
    manager->ChangeMusic(Clip("settings/sounds/TrackA"));
    Step(0.02f);
    EXPECT_TRUE(manager->IsMusicPlaying());
}

struct OneShotCase {
    // Scales game time only. At 0.5, the 0.55 s until the return take 1.1 s of real time, while
    // the clip and its callback keep their 0.5 s.
    float timeScale;
    float backAfterRealSeconds;  // 0.55 s of game time
};

// A 1 s clip at pitch 2: the end callbacks after 0.5 s of real time, the pool gets it back after
// 0.55 s of game time; the null device plays the clip out meanwhile.
TEST_F(AudioManagerTest, AOneShotPlaysFromThePoolAndGoesBackAfterItsClip) {
    for (const OneShotCase c : {OneShotCase{1, 0.55f}, OneShotCase{0.5f, 1.1f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        AudioManager::DeleteInstance();
        Step(0.01f);
        BuildAudio();
        // Set after BuildAudio and put back to 1 at the end of the round, so the setup of every
        // case runs at normal speed.
        Engine::Time::SetTimeScale(c.timeScale);
        int ended = 0;
        const Engine::Vector3 at{3, 0, -2};
        manager->PlaySingleShotAt(
            Clip("settings/sounds/Beep"), at, [&] { ++ended; }, 2);
        ASSERT_EQ(Busy().size(), 1u);
        Sound* sound = Busy()[0];
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_FLOAT_EQ(sound->Pitch(), 2);
        // The volume comes from the clip's description; the call passes only position, callback
        // and pitch.
        EXPECT_FLOAT_EQ(sound->Volume(), 0.8f);
        EXPECT_EQ(sound->transform().position(), at);
        // 0.47 s is just short of the clip's 0.5 s. The six frames below bring it to 0.53 s, past
        // the end but before the return to the pool.
        Step(0.01f, 47);
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(sound->IsPlaying());
        Step(0.01f, 6);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(sound->IsPlaying()) << "the clip played out";
        // Goes close to the return without reaching it. At time scale 0.5, 110 - 56 = 54 frames on
        // top of the 53 already run make 107, three short of the return at 110; the next six pass
        // it.
        Step(0.01f, static_cast<int>(std::lround(c.backAfterRealSeconds * 100)) - 56);
        EXPECT_EQ(Busy().size(), 1u);
        Step(0.01f, 6);
        EXPECT_TRUE(Busy().empty());
        // The return to the pool does not run the callback a second time.
        EXPECT_EQ(ended, 1);
        Engine::Time::SetTimeScale(1);
    }
}

struct FadeCase {
    float timeScale;  // fades count real time: a pause or slow motion changes nothing
};

TEST_F(AudioManagerTest, MusicChangesFadeOutAndInInRealTimeWhateverTheTimeScale) {
    // The scale of 0 is a full pause: a fade that counted game time would never move there.
    for (const FadeCase c : {FadeCase{1}, FadeCase{0}, FadeCase{0.2f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        AudioManager::DeleteInstance();
        Step(0.01f);
        BuildAudio();
        Engine::Time::SetTimeScale(c.timeScale);
        const auto* a = Clip("settings/sounds/TrackA");
        const auto* b = Clip("settings/sounds/TrackB");

        manager->ChangeMusic(a);  // nothing playing: starts at once, from 0 over the default 1 s
        EXPECT_TRUE(manager->IsMusicPlaying());
        EXPECT_FLOAT_EQ(music->Volume(), 0);
        Step(0.01f, 50);
        // Halfway through the second, half of track A's own volume of 0.6. The 52 frames after it
        // pass the end with a little to spare.
        EXPECT_NEAR(music->Volume(), 0.3f, 0.02f);
        Step(0.01f, 52);
        EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

        manager->ChangeMusic(b, 0.5f);  // A fades out over 0.5 s on the same source, then B fades in
        Step(0.01f, 25);
        EXPECT_NEAR(music->Volume(), 0.3f, 0.02f);
        // In mid-fade the source still plays A, but CurrentMusic already names B: it tells what
        // was asked for, not what is heard.
        EXPECT_EQ(music->Clip(), a->AudioClip);
        EXPECT_EQ(manager->CurrentMusic(), b);
        // 0.52 s after the change the fade-out is over and B has only just begun, so its volume is
        // still close to 0.
        Step(0.01f, 27);
        EXPECT_EQ(music->Clip(), b->AudioClip);
        EXPECT_LT(music->Volume(), 0.05f);
        EXPECT_TRUE(manager->IsMusicPlaying());
        Step(0.01f, 50);
        EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(AudioManagerTest, MusicByNameKeepsATrackThatAlreadyPlaysAndUnknownNamesAreNamed) {
    BuildAudio();
    // A fade of 0 leaves no fade-in to wait for.
    manager->PlayMusic("track_a", 0);
    Step(0.01f, 5);
    ASSERT_TRUE(manager->IsMusicPlaying());
    // About 0.05 s into the track. Had the second request restarted it, one frame later the source
    // would be at about 0.01 s and the comparison would fail.
    const float position = music->Source().time();
    manager->PlayMusic("track_a");
    Step(0.01f);
    EXPECT_GT(music->Source().time(), position) << "not restarted";
    manager->PlaySound("nope");
    EXPECT_TRUE(LogContains("AudioManager: no sound named 'nope' in settings/SoundLibrary"));
    // An unknown name is logged and leaves the pool untouched.
    EXPECT_TRUE(Busy().empty());
}

TEST_F(AudioManagerTest, BadSoundDataIsAnErrorNamingTheEntryOrField) {
    std::string error;
    // Broken assets are refused on loading, with a null result and the reason in error, so no
    // manager is needed yet.
    EXPECT_EQ(Engine::AssetDatabase::LoadAny("settings/TwiceNamed", error), nullptr);
    EXPECT_NE(error.find("'Sounds[1]': the name 'beep' is taken by an earlier entry"), std::string::npos) << error;
    EXPECT_EQ(Engine::AssetDatabase::LoadAny("settings/sounds/NoClip", error), nullptr);
    EXPECT_NE(error.find("'AudioClip': a sound needs a clip"), std::string::npos) << error;
    BuildAudio();
    manager->PlaySingleShot(static_cast<const Game::Audio::SoundAudioClip*>(nullptr));
    EXPECT_TRUE(Busy().empty());
    EXPECT_TRUE(LogContains("a one-shot was asked for without a sound description"));
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsOwnObject) {
    BuildAudio();
    // The newcomer gives way: after one frame its object is gone and Instance still returns the
    // first manager.
    Engine::GameObject* copy = Engine::GameObject::Create("Copy");
    copy->AddComponent<AudioManager>();
    Step(0.01f);
    EXPECT_EQ(Engine::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), manager);
    // The manager was built into the active scene but lives in the persistent one.
    EXPECT_EQ(&manager->gameObject().scene(), &Engine::SceneManager::PersistentScene());
}

}  // namespace
