/*
 * Checks that game events play the right sounds through the sound pool and that the player's sound
 * settings survive a restart. StartRun brings up the platform and builds a small scene with a pool
 * manager and an audio manager; tests then raise static game events and look at which pooled
 * sounds are in use. Settings go through the audio manager into the save record, and after Restart
 * they are read back from the manager and as decibels from the mixer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/PlatformFixture.h"
#include "framework/audio/AudioManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"
#include "game/audio/Registration.h"
#include "game/audio/SoundNames.h"
#include "game/enemies/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/level/DoorOpener.h"
#include "game/level/ExplosionBarrel.h"
#include "game/level/KillRewardFx.h"
#include "game/level/PickUpCoin.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveSystem.h"
#include "game/weapons/Rifle.h"

using Game::Audio::AudioManager;
using Game::Core::SaveSystem;

namespace {
// The shipped sound pool and audio manager templates over a headless platform, with the save record
// bound as the store of the player's sound choices.
class GameAudioTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Types are registered ahead of StartRun because the scene it builds names its components
        // by type. Restart does not register them again.
        Engine::RegisterPlatformTypes();
        Game::RegisterPoolTypes();
        Game::RegisterGameAudioTypes();
        StartRun();
    }
    void StartRun() {
        StartPlatform();
        // The pool is set to 2 sounds, yet one test has 4 out at once, so it has to grow beyond
        // PoolSize.
        const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
          {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
            "_soundPool": {"Template": "templates/Sound", "PoolSize": 2, "AutoFillPool": true}}}]},
          {"name": "AudioManager", "template": "templates/AudioManager"}]})");
        {
            Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
            ASSERT_TRUE(builder.BuildScene(doc, "audio.json")) << builder.error();
        }
        Step(0.01f);
        // Fetched after the first frame, once the scene's manager is up.
        manager = AudioManager::Instance();
    }
    // The app quits (the focus loss writes the save file) and starts again on the same data folder.
    void Restart() {
        Engine::Platform::Shutdown();
        Engine::Runtime::Shutdown();
        // StartRun replaces manager. Pointers taken from the earlier run, clips included, must not
        // be used after this.
        StartRun();
    }
    static float Parameter(const char* name) {
        float db = 0;
        Engine::AudioMixer::GetFloat(name, db);
        return db;
    }
    // The clips of the pooled sounds that are out of the pool.
    std::vector<const Engine::AudioClip*> Playing() const {
        std::vector<const Engine::AudioClip*> out;
        const auto* pool = Game::Core::PoolManager::Instance()->FindDontDestroyPool("templates/Sound");
        // A missing pool gives an empty list. Clips come in pool order rather than by starting
        // time, so comparing whole lists relies on the pool handing out its objects in order.
        for (int i = 0; pool && i < pool->Length(); ++i)
            if (auto* s = dynamic_cast<Game::Audio::Sound*>((*pool)[i].PoolObject()); s && s->IsPoolObjectUsed())
                out.push_back(s->Clip());
        return out;
    }
    // The name must be in the sound list, as the result is used without a check.
    const Engine::AudioClip* ClipNamed(const char* name) const { return manager->FindSound(name)->AudioClip; }

    AudioManager* manager = nullptr;
};

// A set of player choices with the mixer levels, in decibels, expected after a restart.
struct Choice {
    bool enabled;
    float sounds, music;
    float masterDb, soundsDb, musicDb;
};

TEST_F(GameAudioTest, TheSoundSwitchAndLevelsPersistAcrossRunsInTheSaveRecord) {
    const Choice first{true, 1, 1, 0, 0, 0};  // a new record: on, full levels
    EXPECT_EQ(manager->SoundsEnabled(), first.enabled);
    EXPECT_FLOAT_EQ(manager->MusicLevel(), first.music);
    // The expected levels fit 40 * (level - 1): 0.5 gives -20, 0.25 gives -30 and 0.75 gives -10.
    // Level 0 is the exception, at -80 rather than -40. The switch moves the master alone, to -80
    // when off, and leaves the two other levels as chosen.
    for (const Choice c : {Choice{false, 0.5f, 0.25f, -80, -20, -30}, Choice{true, 0, 0.75f, 0, -80, -10}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", sounds " << c.sounds << ", music " << c.music);
        manager->SetSoundsEnabled(c.enabled);
        manager->SetSoundLevel(c.sounds);
        manager->SetMusicLevel(c.music);
        // Read before the restart, this shows that the setters write to the record at once; the
        // checks after it show that the record reached the disk.
        const Game::SaveData& record = SaveSystem::Instance()->Data();
        EXPECT_EQ(record.SoundsEnabled, c.enabled);
        EXPECT_FLOAT_EQ(record.SoundLevelNormalized, c.sounds);
        EXPECT_FLOAT_EQ(record.MusicLevelNormalized, c.music);

        Restart();
        EXPECT_EQ(manager->SoundsEnabled(), c.enabled);
        EXPECT_FLOAT_EQ(manager->SoundLevel(), c.sounds);
        EXPECT_FLOAT_EQ(manager->MusicLevel(), c.music);
        EXPECT_FLOAT_EQ(Parameter("MasterVolume"), c.masterDb);
        EXPECT_FLOAT_EQ(Parameter("SoundsVolume"), c.soundsDb);
        EXPECT_FLOAT_EQ(Parameter("MusicVolume"), c.musicDb);
    }
}

TEST_F(GameAudioTest, HitsGuardDeathsAndRevivesPlayTheirSounds) {
    // Health counts from full, so a first report of 0.6 is already a fall. No frame is stepped in
    // this test, so no sound ends and the counts add up.
    PlayerController::OnHealthChanged.Invoke(0.6f);
    EXPECT_EQ(Playing(), (std::vector{ClipNamed(Game::Audio::SoundNames::Hit)}));
    PlayerController::OnHealthChanged.Invoke(0.6f);
    EXPECT_EQ(Playing().size(), 1u) << "only a fall in health is a hit";
    BaseEnemy::OnDeath.Invoke();
    GameManager::OnRevive.Invoke();
    EXPECT_EQ(Playing(),
              (std::vector{ClipNamed(Game::Audio::SoundNames::Hit), ClipNamed(Game::Audio::SoundNames::GuardDeath),
                           ClipNamed(Game::Audio::SoundNames::Revive)}));
    // Measured from the last 0.6 this would be a rise and stay silent. The revive put the
    // reference back to full, so 0.9 is a fall and adds a second Hit as the fourth sound.
    PlayerController::OnHealthChanged.Invoke(0.9f);
    EXPECT_EQ(Playing().size(), 4u) << "after a revive, health is counted from full again";
}

// Each event of the kill loop plays its sound through the pool, so the switch silences them all.
TEST_F(GameAudioTest, TheKillLoopsEventsPlayTheirSounds) {
    // The dash event passes a transform, so it needs a real object.
    Engine::GameObject* target = Engine::GameObject::Create("DashTarget");
    namespace N = Game::Audio::SoundNames;
    // Picking up a coin and reward coins landing share one sound, so Coin appears twice.
    const std::vector<std::pair<std::function<void()>, const char*>> cases{
        {[&] { PlayerAttackComponent::OnDashStarted.Invoke(target->transform()); }, N::Dash},
        {[] { ExplosionBarrel::OnExplode.Invoke(); }, N::BarrelBlast},
        {[] { Rifle::OnShot.Invoke(); }, N::Shot},
        {[] { PickUpCoin::OnPickUp.Invoke(); }, N::Coin},
        {[] { KillRewardFx::OnCoinsLanded.Invoke(); }, N::Coin},
        {[] { DoorOpener::OnOpen.Invoke(); }, N::Door},
    };
    for (const auto& [raise, name] : cases) {
        SCOPED_TRACE(name);
        StepFor(3, 0.1f);  // every earlier sound is over and back in the pool
        ASSERT_TRUE(Playing().empty());
        raise();
        EXPECT_EQ(Playing(), (std::vector{ClipNamed(name)}));
        manager->SetSoundsEnabled(false);
        raise();
        // The one sound is the first raise's, still playing; the second raise added none.
        EXPECT_EQ(Playing().size(), 1u) << "the switch is off";
        // Switched on again, or the next case would stay silent.
        manager->SetSoundsEnabled(true);
    }
}

// Every name the game uses is in the shipped list, and the menu and game scenes hold their track.
TEST_F(GameAudioTest, TheShippedSoundListHasEveryNameTheGameUses) {
    namespace N = Game::Audio::SoundNames;
    for (const char* name : {N::Footstep, N::Dash, N::Hit, N::GuardDeath, N::BarrelBlast, N::Coin, N::Door, N::Button,
                             N::Revive, N::Shot, N::MenuMusic, N::LevelMusic}) {
        const Game::Audio::SoundAudioClip* sound = manager->FindSound(name);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(sound, nullptr) << name;
        // A clip that loaded empty would have no length, so finding the name is not enough.
        EXPECT_GT(sound->AudioClip->length(), 0.05f) << name;
    }
    EXPECT_EQ(manager->FindSound(N::MenuMusic)->MixerGroup, Engine::MixerGroup::Music);
    EXPECT_GE(manager->FindSound(N::LevelMusic)->AudioClip->length(), 30.f);
}

}  // namespace
