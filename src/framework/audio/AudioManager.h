#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioSettingsStore.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundLibrary.h"
#include "framework/helpers/MonoSingleton.h"

namespace Game::Audio {

// The app's audio: one-shots on pooled sound objects, the music on its own sound object with fades,
// and the player's switch and levels, which drive the mixer's exposed volumes in decibels. The switch
// silences music too, through the master volume; the sound level gates one-shots.
//   AudioManager::Instance()->PlaySound("coin");
class AudioManager final : public Core::MonoSingleton<AudioManager> {
    VELMORA_COMPONENT(AudioManager)
public:
    std::string MasterVolumeRefName = "MasterVolume";
    std::string SoundsVolumeRefName = "SoundsVolume";
    std::string MusicVolumeRefName = "MusicVolume";
    float LowestOnVolumeLevel = -40;  // dB of the lowest level above 0
    float OffVolumeLevel = -80;       // dB of "off"

    static bool IsCreated() { return HasInstance(); }
    // Binds where the switch and levels are kept (null: in memory for the run). Not owned.
    static void SetSettingsStore(IAudioSettingsStore* store);

    bool SoundsEnabled() const { return _soundsEnabled; }
    void SetSoundsEnabled(bool enabled);
    float SoundLevel() const { return _soundsLevel; }
    void SetSoundLevel(float level);
    float MusicLevel() const { return _musicLevel; }
    void SetMusicLevel(float level);
    bool IsMusicPlaying() const;
    // The description the music object plays or last played; null before any.
    const SoundAudioClip* CurrentMusic() const { return _currentMusic; }

    void PlaySingleShot(const SoundAudioClip* audioData, float pitch = 1);
    void PlaySingleShot(const SoundAudioClip* audioData, SoundCallback onPlayed, float pitch = 1);
    void PlaySingleShotAt(const SoundAudioClip* audioData, const Engine::Vector3& worldPoint, float pitch = 1);
    void PlaySingleShotAt(const SoundAudioClip* audioData, const Engine::Vector3& worldPoint, SoundCallback onPlayed,
                          float pitch = 1);
    void PlaySingleShot(Sound& soundObj);
    void PlaySingleShot(Sound& soundObj, float fadeInDuration);
    // A negative fade uses the manager's own; the old track fades out, then the new one fades in.
    void ChangeMusic(const SoundAudioClip* toMusic, float fadeInOutDuration = -1, SoundCallback onPlayedCallback = {});

    // By the names of the sound list (settings/SoundLibrary unless set); an unknown name is a warning.
    void PlaySound(std::string_view name, float pitch = 1);
    // Changes to the track unless it already plays (scenes that share a track keep it going).
    void PlayMusic(const SoundAudioClip* track, float fadeInOutDuration = -1);
    void PlayMusic(std::string_view name, float fadeInOutDuration = -1) {
        PlayMusic(FindSound(name), fadeInOutDuration);
    }
    const SoundAudioClip* FindSound(std::string_view name);

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool CanPlayOneShot() const { return _soundsEnabled && _soundsLevel != 0; }
    // Decibels of a level: a straight line from LowestOnVolumeLevel just above 0 to the master's own
    // value at 1; OffVolumeLevel at 0.
    float LevelToDecibels(float level) const;
    float SetLevel(float level, const std::string& parameter);
    void SetMixer(const std::string& parameter, float decibels) const;
    void PlayOneShot(const SoundAudioClip* audioData, const Engine::Vector3* worldPoint, SoundCallback onPlayed,
                     float pitch);

    Engine::Ref<Sound> _mainMusicSoundObj;
    float _mainMusicFadeInOutDuration = 1;
    SoundLibrary* _soundLibrary = nullptr;
    bool _soundLibraryFailed = false;  // said once
    bool _soundsEnabled = false;
    float _musicLevel = 0;
    float _soundsLevel = 0;
    float _defaultMasterVolume = 0;
    const SoundAudioClip* _currentMusic = nullptr;
};

}  // namespace Game::Audio
