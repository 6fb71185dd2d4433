/*
 * Runs the playlist as a loop of timers and keeps the music's loudness apart from it.
 * StartPlaylist fades the old track out, ChangeTrack plays the next and sets the timer that calls
 * StartPlaylist again. The switch and the track fades move _gain, and ApplyGain turns it into a
 * mixer level every LateUpdate.
 */
#include "game/menus/Sound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "game/ads/AdManager.h"

namespace Skyshard {
namespace {
constexpr const char* kMusicVolume = "MusicVolume";
}

// Puts the shared statics back to their initial values; keep these equal to the initialisers in
// the class. The 1 makes the next ApplyGain take the mixer's level as the player's.
const Engine::ClassState Sound::classState{[] {
    adOpen = false;
    settingsDecibels = 0;
    writtenDecibels = 1;
}};

void Sound::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "offIcon", offIcon);
    Engine::Field(v, "music", music);
    Engine::Field(v, "volume", volume);
    Engine::Field(v, "currentTrack", currentTrack);
}

void Sound::ReflectPlayState(Engine::FieldVisitor& v) {
    bool on = active;
    float gain = Gain();
    Engine::Field(v, "active", on);
    Engine::Field(v, "gain", gain);
}

// An ad overrides the result but leaves _gain alone, so closing it brings back whatever level the
// fades have reached meanwhile.
float Sound::Gain() const { return adOpen ? 0.f : _gain; }

void Sound::Awake() {
    BecomeNewest();
    if (music.empty())
        Engine::Log::Error("object '{}', component Skyshard.Sound, field 'music': the playlist is empty",
                           gameObject().Path());
    // Comes before StartPlaylist, which reads active to decide whether to fade. Zero seconds sets
    // the gain at once, and ApplyGain then writes it without waiting for the first LateUpdate.
    Switch(Engine::PlayerPrefs::GetInt(kPrefKey, 1) != 0, 0);
    ApplyGain();
    StartPlaylist();
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
        button->onClick.Add(this, &Sound::OnBtnPressed);
    AdManager::OnAdOpen.Add(this, &Sound::OnAdOpen);
    AdManager::OnAdClosed.Add(this, &Sound::OnAdClosed);
}

void Sound::OnDestroy() {
    _volumeTween.Kill();
    _trackTimer.Kill();
}

void Sound::LateUpdate() { ApplyGain(); }

void Sound::OnBtnPressed() {
    Switch(!active, kSwitchFade);
    Engine::PlayerPrefs::SetInt(kPrefKey, active ? 1 : 0);
}

void Sound::Switch(bool on, float seconds) {
    active = on;
    if (Engine::GameObject* icon = offIcon.Get()) icon->SetActive(!on);
    FadeTo(on ? volume : 0.f, seconds);
}

void Sound::FadeTo(float to, float seconds, Engine::TweenCallback onDone) {
    // The new fade starts from the gain reached so far, so a switch pressed in mid-fade causes no
    // jump.
    _volumeTween.Kill();
    if (seconds <= 0) {
        _gain = to;
        if (onDone) onDone();
        return;
    }
    _volumeTween = Engine::Tweens::To<float>(this, _gain, to, seconds, [this](float g) { _gain = g; })
                       .SetRealTime()
                       .SetEase(Engine::Ease::Linear);
    if (onDone) _volumeTween.OnComplete(std::move(onDone));
}

// The track change waits on its own timer, not on the fade: a switch that cuts the fade short must
// not stop the playlist.
void Sound::StartPlaylist() {
    if (music.empty()) return;
    auto* audio = Game::Audio::AudioManager::Instance();
    const Game::Audio::SoundAudioClip* next = music[static_cast<size_t>(currentTrack) % music.size()];
    const bool sameTrack = audio->CurrentMusic() == next && audio->IsMusicPlaying();
    // With the music off there is nothing to hear fading, and a track already playing needs no
    // fade to itself.
    if (!active || sameTrack) {
        ChangeTrack();
        return;
    }
    FadeTo(0, kTrackFadeOut);
    _trackTimer.Kill();
    _trackTimer = Engine::Tweens::DelayedCall(
                      kTrackFadeOut,
                      [this] {
                          ChangeTrack();
                          // Checked when the timer fires, since the player may have switched the
                          // music off during the fade-out.
                          if (active) FadeTo(volume, kTrackFadeIn);
                      },
                      true)
                      .SetTarget(this);
}

void Sound::ChangeTrack() {
    currentTrack = std::clamp(currentTrack, 0, static_cast<int>(music.size()) - 1);
    const Game::Audio::SoundAudioClip* clip = music[static_cast<size_t>(currentTrack)];
    // Steps on before playing, so currentTrack names the next track: of three, playing index 2
    // leaves 0.
    currentTrack = (currentTrack + 1) % static_cast<int>(music.size());
    if (!clip || !clip->AudioClip) {
        Engine::Log::Error("object '{}', component Skyshard.Sound, field 'music': a track names no clip",
                           gameObject().Path());
        return;
    }
    Game::Audio::AudioManager::Instance()->PlayMusic(clip, 0);
    _trackTimer.Kill();
    // A 30 s clip waits 29.7 s; a 0.5 s clip waits 1 s, so very short clips cannot make the timer
    // spin.
    const float wait = std::max(clip->AudioClip->length() - kTrackLead, kTrackFadeOut);
    _trackTimer = Engine::Tweens::DelayedCall(
                      wait, [this] { StartPlaylist(); }, true)
                      .SetTarget(this);
}

// The player's music level reaches the mixer through the audio manager; whatever it last wrote is the
// level the switch scales.
void Sound::ApplyGain() const {
    float current = 0;
    if (!Engine::AudioMixer::GetFloat(kMusicVolume, current)) return;
    // A level other than the one last written came from the settings. With the player's level at
    // -4 dB and a gain worth -6 dB, -10 is written; reading -10 next frame leaves -4 in place,
    // where taking it as new would sink the music further each frame.
    if (current != writtenDecibels) settingsDecibels = current;
    const float gain = Gain();
    const float decibels =
        gain > 0 ? std::max(Engine::kSilenceDb, settingsDecibels + Engine::GainToDecibels(gain)) : Engine::kSilenceDb;
    Engine::AudioMixer::SetFloat(kMusicVolume, decibels);
    // Read back because the mixer may not keep the exact value it was given, and the comparison
    // above is exact.
    Engine::AudioMixer::GetFloat(kMusicVolume, writtenDecibels);
}

}  // namespace Skyshard
