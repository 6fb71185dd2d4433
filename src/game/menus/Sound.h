#pragma once
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "framework/audio/SoundAudioClip.h"

namespace Skyshard {

// The music switch and its looping playlist. The playlist's tracks play on the audio manager's music
// object; the switch (kept in the preference "sound") and an ad on screen fade or cut the music mixer
// group, on top of the level the player's settings give it, so a track change never undoes a switch.
// Every fade and wait runs in real time: a pause or slow motion holds none of them.
class Sound final : public Engine::Component, public Engine::NewestInstance<Sound> {
public:
    // The engine's own one-shot sound component is "Sound"; data names this one with its namespace.
    static constexpr const char* kTypeName = "Skyshard.Sound";
    const char* TypeName() const override { return kTypeName; }

    static constexpr const char* kPrefKey = "sound";
    static constexpr float kSwitchFade = 0.3f;
    static constexpr float kTrackFadeOut = 1.f;
    static constexpr float kTrackFadeIn = 0.3f;
    static constexpr float kTrackLead = 0.3f;  // the next track's fade starts this long before the end

    Engine::Ref<Engine::GameObject> offIcon;
    std::vector<Game::Audio::SoundAudioClip*> music;
    float volume = 0.5f;
    int currentTrack = 0;
    bool active = true;

    void OnBtnPressed();
    // The music gain the switch applies now, 0..volume (0 while an ad is on screen).
    float Gain() const;

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Switch(bool on, float seconds);
    void StartPlaylist();
    void ChangeTrack();
    void FadeTo(float to, float seconds, Engine::TweenCallback onDone = {});
    void ApplyGain() const;
    void OnAdOpen() { adOpen = true; }
    void OnAdClosed() { adOpen = false; }

    float _gain = 0;
    Engine::Tween _volumeTween;
    Engine::Tween _trackTimer;

    static inline bool adOpen = false;
    // The music group's level as the player's settings left it, and what this switch wrote last.
    static inline float settingsDecibels = 0;
    static inline float writtenDecibels = 1;  // above any level the mixer takes: nothing written yet
    static const Engine::ClassState classState;
};

}  // namespace Skyshard
