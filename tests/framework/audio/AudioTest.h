#pragma once
// A headless platform (the null audio device still advances playback) with a sound pool of
// fixtures/templates/TestSound and an audio manager whose music object is "Audio/Music".
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/PlatformFixture.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/Registration.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"

namespace AudioTest {

inline constexpr const char* kSoundTemplate = "templates/TestSound";

// Remembers what the manager stores, and hands back what a test put in.
struct RecordingStore final : Game::Audio::IAudioSettingsStore {
    Game::Audio::AudioSettings settings;
    int writes = 0;
    Game::Audio::AudioSettings Load() override { return settings; }
    void StoreSoundsEnabled(bool enabled) override { settings.SoundsEnabled = enabled, ++writes; }
    void StoreSoundLevel(float level) override { settings.SoundLevel = level, ++writes; }
    void StoreMusicLevel(float level) override { settings.MusicLevel = level, ++writes; }
};

class Fixture : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
        Engine::RegisterPlatformTypes();
        Game::RegisterPoolTypes();
        Game::RegisterAudioTypes();
        StartPlatform();
        Game::Audio::AudioManager::SetSettingsStore(&store);
    }
    void TearDown() override {
        Game::Audio::AudioManager::SetSettingsStore(nullptr);
        PlatformFixture::TearDown();
    }
    // Builds the pool and the manager, then runs a frame so the manager starts.
    void BuildAudio() {
        const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
          {"name": "Pools", "components": [{"type": "PoolManager", "fields": {
            "_soundPool": {"Template": "templates/TestSound", "PoolSize": 2, "AutoFillPool": true}}}]},
          {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"_mainMusicSoundObj": {"ref": "Audio/Music"}}}],
           "children": [{"name": "Music", "components": [
             {"type": "AudioSource", "fields": {"outputAudioMixerGroup": "Music", "loop": true}}, {"type": "Sound"}]}]}
        ]})");
        {  // the objects wake when the builder goes
            Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
            ASSERT_TRUE(builder.BuildScene(doc, "audio.json")) << builder.error();
        }
        Step(0.01f);
        manager = Game::Audio::AudioManager::Instance();
        music = Engine::GameObject::Find("Music")->GetComponent<Game::Audio::Sound>();
    }
    static const Game::Audio::SoundAudioClip* Clip(const char* path) {
        return Engine::AssetDatabase::Load<Game::Audio::SoundAudioClip>(path);
    }
    // The sounds of the pool that are out of it, in pool order.
    std::vector<Game::Audio::Sound*> Busy() const {
        std::vector<Game::Audio::Sound*> out;
        const auto* pool = Game::Core::PoolManager::Instance()->FindDontDestroyPool(kSoundTemplate);
        for (int i = 0; pool && i < pool->Length(); ++i)
            if (auto* pooled = (*pool)[i].PoolObject(); pooled && pooled->IsPoolObjectUsed())
                out.push_back(static_cast<Game::Audio::Sound*>(pooled));
        return out;
    }
    bool AnyPlaying() const {
        for (auto* s : Busy())
            if (s->IsPlaying()) return true;
        return false;
    }
    static float Parameter(const char* name) {
        float db = 0;
        EXPECT_TRUE(Engine::AudioMixer::GetFloat(name, db)) << name;
        return db;
    }

    RecordingStore store;
    Game::Audio::AudioManager* manager = nullptr;
    Game::Audio::Sound* music = nullptr;
};

}  // namespace AudioTest
