/*
 * Plays one-shot sounds and a single music track, and keeps the player's volume choices in step
 * between the mixer and a settings store. Awake reads the mixer's master volume, which becomes the
 * top of the decibel scale; Start then sends the saved settings through the same setters that
 * later changes use. One-shots borrow a Sound from the pool, while music reuses one fixed Sound
 * object whose track ChangeMusic swaps.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/AudioMixer.h"
#include "framework/pools/PoolManager.h"

namespace Game::Audio {
namespace {

constexpr const char* kDefaultLibrary = "settings/SoundLibrary";

// Without a bound store the choices last for the run only.
class MemoryStore final : public IAudioSettingsStore {
public:
    AudioSettings Load() override { return settings; }
    void StoreSoundsEnabled(bool enabled) override { settings.SoundsEnabled = enabled; }
    void StoreSoundLevel(float level) override { settings.SoundLevel = level; }
    void StoreMusicLevel(float level) override { settings.MusicLevel = level; }
    AudioSettings settings;
};

struct StoreState {
    MemoryStore memory;
    // Not owned: a bound store must outlive its binding. Null selects the in-memory store, and the
    // reset below leaves this pointer as it is.
    IAudioSettingsStore* bound = nullptr;
};
StoreState& Stores() {
    static StoreState s;
    static const Engine::ClassState reset{[] { Stores().memory.settings = {}; }};
    return s;
}
IAudioSettingsStore& Store() {
    StoreState& s = Stores();
    return s.bound ? *s.bound : s.memory;
}

}  // namespace

// Binding does not load anything. Start is where saved settings are read, so a store bound later
// receives changes but its saved values are not applied.
void AudioManager::SetSettingsStore(IAudioSettingsStore* store) { Stores().bound = store; }

void AudioManager::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_mainMusicSoundObj", _mainMusicSoundObj);
    Field(v, "_mainMusicFadeInOutDuration", _mainMusicFadeInOutDuration);
    Field(v, "_soundLibrary", _soundLibrary);
    Field(v, "MasterVolumeRefName", MasterVolumeRefName);
    Field(v, "SoundsVolumeRefName", SoundsVolumeRefName);
    Field(v, "MusicVolumeRefName", MusicVolumeRefName);
    Field(v, "LowestOnVolumeLevel", LowestOnVolumeLevel);
    Field(v, "OffVolumeLevel", OffVolumeLevel);
}

void AudioManager::ReflectPlayState(Engine::FieldVisitor& v) {
    // Local copies, so a visitor cannot change the live state through these fields.
    bool enabled = _soundsEnabled;
    float sounds = _soundsLevel, music = _musicLevel;
    std::string track = _currentMusic ? _currentMusic->assetPath() : std::string{};
    bool playing = IsMusicPlaying();
    Field(v, "soundsEnabled", enabled);
    Field(v, "soundLevel", sounds);
    Field(v, "musicLevel", music);
    Field(v, "music", track);
    Field(v, "musicPlaying", playing);
}

void AudioManager::Awake() {
    MonoSingleton::Awake();
    // With this flag set after the base Awake, the object neither reads the mixer nor is kept
    // across scene loads.
    if (_awakeDestroyObj) return;
    // Must be read before SetSoundsEnabled first writes this parameter, or the off level could be
    // taken for the default volume.
    if (!Engine::AudioMixer::GetFloat(MasterVolumeRefName, _defaultMasterVolume))
        Engine::Log::Error(
            "object '{}', component AudioManager, field 'MasterVolumeRefName': the mixer has no parameter '{}'",
            gameObject().Path(), MasterVolumeRefName);
    Engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() {
    const AudioSettings saved = Store().Load();
    SetMusicLevel(saved.MusicLevel);
    SetSoundLevel(saved.SoundLevel);
    SetSoundsEnabled(saved.SoundsEnabled);
}

// Linear in decibels between the lowest audible level and the default master volume. With -40 and
// 0, level 0.5 gives -20 and level 1 gives 0. Level 0 does not give -40 but jumps to
// OffVolumeLevel.
float AudioManager::LevelToDecibels(float level) const {
    return level > 0 ? LowestOnVolumeLevel + level * (_defaultMasterVolume - LowestOnVolumeLevel) : OffVolumeLevel;
}

void AudioManager::SetMixer(const std::string& parameter, float decibels) const {
    if (!Engine::AudioMixer::SetFloat(parameter, decibels))
        Engine::Log::Error("AudioManager: the mixer has no parameter '{}'", parameter);
}

// Returns the clamped level, which the callers keep and store: 1.7 becomes 1 and -0.2 becomes 0.
float AudioManager::SetLevel(float level, const std::string& parameter) {
    level = level > 0 ? std::min(level, 1.f) : 0.f;  // NaN counts as 0
    SetMixer(parameter, LevelToDecibels(level));
    return level;
}

void AudioManager::SetSoundLevel(float level) {
    _soundsLevel = SetLevel(level, SoundsVolumeRefName);
    Store().StoreSoundLevel(_soundsLevel);
}

void AudioManager::SetMusicLevel(float level) {
    _musicLevel = SetLevel(level, MusicVolumeRefName);
    Store().StoreMusicLevel(_musicLevel);
}

void AudioManager::SetSoundsEnabled(bool enabled) {
    Store().StoreSoundsEnabled(enabled);
    // Only the master parameter moves, so the sound and music levels need no restoring when sound
    // is enabled again.
    SetMixer(MasterVolumeRefName, enabled ? _defaultMasterVolume : OffVolumeLevel);
    _soundsEnabled = enabled;
}

bool AudioManager::IsMusicPlaying() const {
    const Sound* music = _mainMusicSoundObj.Get();
    return music && music->IsPlaying();
}

void AudioManager::PlayOneShot(const SoundAudioClip* audioData, const Engine::Vector3* worldPoint,
                               SoundCallback onPlayed, float pitch) {
    // Checked first, so a muted request takes nothing from the pool and logs nothing. On each
    // early return here onPlayed is dropped without being called.
    if (!CanPlayOneShot()) return;
    if (!audioData) {
        Engine::Log::Error("AudioManager: a one-shot was asked for without a sound description");
        return;
    }
    auto* sound = dynamic_cast<Sound*>(Core::PoolManager::Instance()->ReuseSound());
    if (!sound) return;  // the pool said why
    sound->Init(*audioData, pitch);
    if (worldPoint) sound->SetPosition(*worldPoint);
    sound->AppendNonPersistantSoundEndCallback(std::move(onPlayed));
    sound->PlayAndDestroy();
}

void AudioManager::PlaySingleShot(const SoundAudioClip* audioData, float pitch) {
    PlayOneShot(audioData, nullptr, {}, pitch);
}
void AudioManager::PlaySingleShot(const SoundAudioClip* audioData, SoundCallback onPlayed, float pitch) {
    PlayOneShot(audioData, nullptr, std::move(onPlayed), pitch);
}
void AudioManager::PlaySingleShotAt(const SoundAudioClip* audioData, const Engine::Vector3& worldPoint, float pitch) {
    PlayOneShot(audioData, &worldPoint, {}, pitch);
}
void AudioManager::PlaySingleShotAt(const SoundAudioClip* audioData, const Engine::Vector3& worldPoint,
                                    SoundCallback onPlayed, float pitch) {
    PlayOneShot(audioData, &worldPoint, std::move(onPlayed), pitch);
}

void AudioManager::PlaySingleShot(Sound& soundObj) {
    if (CanPlayOneShot()) soundObj.Play();
}
void AudioManager::PlaySingleShot(Sound& soundObj, float fadeInDuration) {
    if (CanPlayOneShot()) soundObj.Play(fadeInDuration);
}

void AudioManager::ChangeMusic(const SoundAudioClip* toMusic, float fadeInOutDuration, SoundCallback onPlayedCallback) {
    Sound* music = _mainMusicSoundObj.Get();
    if (!music || !toMusic) {
        Engine::Log::Error(
            "object '{}', component AudioManager: {}", gameObject().Path(),
            music ? "ChangeMusic was given no track" : "field '_mainMusicSoundObj' names no sound object");
        return;
    }
    // A negative duration selects the configured default; 0 is kept as 0.
    const float fade = fadeInOutDuration < 0 ? _mainMusicFadeInOutDuration : fadeInOutDuration;
    // Set at once, even while the old track is fading, so PlayMusic compares against the track
    // last asked for.
    _currentMusic = toMusic;
    // Holds plain pointers to the Sound and the new clip, so both must stay alive until it runs. A
    // playing track is stopped first, with this handed to Stop instead of being run right away.
    auto startNew = [music, toMusic, fade, callback = std::move(onPlayedCallback)] {
        music->Init(*toMusic, 1);
        music->AppendNonPersistantSoundEndCallback(callback);
        music->Play(fade);
    };
    if (!music->IsPlaying())
        startNew();
    else
        music->Stop(fade, std::move(startNew), false);
}

const SoundAudioClip* AudioManager::FindSound(std::string_view name) {
    // The default library is loaded on first need and only when none was assigned. A failed load
    // is remembered and not repeated; later lookups then return null.
    if (!_soundLibrary && !_soundLibraryFailed) {
        _soundLibrary = Engine::AssetDatabase::Load<SoundLibrary>(kDefaultLibrary);
        _soundLibraryFailed = !_soundLibrary;
    }
    const SoundAudioClip* sound = _soundLibrary ? _soundLibrary->Find(name) : nullptr;
    if (!sound && _soundLibrary)
        Engine::Log::Warning("AudioManager: no sound named '{}' in {}", name, _soundLibrary->assetPath());
    return sound;
}

void AudioManager::PlaySound(std::string_view name, float pitch) {
    // Tested before the lookup, so a muted call neither loads the library nor warns about a
    // missing name.
    if (CanPlayOneShot()) PlaySingleShot(FindSound(name), pitch);
}

void AudioManager::PlayMusic(const SoundAudioClip* track, float fadeInOutDuration) {
    // Asking again for the track already playing does not restart it, but the same track starts
    // anew once it has stopped. A null track is ignored silently, unlike in ChangeMusic.
    if (track && !(track == _currentMusic && IsMusicPlaying())) ChangeMusic(track, fadeInOutDuration);
}

}  // namespace Game::Audio
