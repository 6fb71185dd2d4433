#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/platform/AudioSource.h"
#include "framework/audio/SoundAudioClip.h"
#include "framework/pools/PoolObject.h"

namespace Game::Audio {

using SoundCallback = std::function<void()>;

// One audio source set up from a sound description. Pooled for one-shots: PlayAndDestroy sends it
// back to its pool once the clip is over. Volume fades and end callbacks run in real time, so a
// pause or slow motion neither holds nor stretches them.
class Sound : public Core::PoolObject {
    VELMORA_COMPONENT(Sound)
public:
    // Added to the clip's length before a one-shot goes back, so its tail is not cut.
    static constexpr float CLIPPING_AVOID_ADD_DELAY = 0.05f;

    void Init(const SoundAudioClip& soundData, float pitch = 1);
    void Play();
    void Play(float fadeInDurationSeconds);
    void PlayAndDestroy();
    void Stop();
    // Fades to silence, then runs `callback` and, if asked, stops the source; a source that is not
    // playing runs `callback` at once.
    void Stop(float fadeOutDurationSeconds, SoundCallback callback, bool stopSourceOnFadeEnd = true);
    void SetPosition(const Engine::Vector3& worldPosition);
    // Run once, in order, when the current playback ends; then the chain is empty.
    void AppendNonPersistantSoundEndCallback(SoundCallback callback);
    void ClearAllSoundEndCallbacks();

    bool IsPlaying() const;
    bool Loop() const;
    void SetLoop(bool loop);
    float Volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const;
    void SetPitch(float pitch);
    bool Is2D() const;
    void SetIs2D(bool is2D);
    const Engine::AudioClip* Clip() const;
    Engine::AudioSource& Source();

    void OnObjectReuse() override;
    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

private:
    const Engine::AudioSource* SourceIfAny() const { return _source.Get(); }
    // Seconds of real time the clip plays at the current pitch.
    float PlaybackSeconds() const;
    void FadeVolume(float from, float to, float seconds, SoundCallback onDone);
    void KillFade();
    void KillEndCheck();
    void ScheduleEndCallbacks();
    void RunEndCallbacks();

    Engine::Ref<Engine::AudioSource> _source;  // the source on this object when not set
    float _soundInitVolume = 1;
    Engine::Tween _volumeChangeTween;
    Engine::Tween _playbackEndCheckTween;
    std::vector<SoundCallback> _onSoundPlaybackEnd;
};

}  // namespace Game::Audio
