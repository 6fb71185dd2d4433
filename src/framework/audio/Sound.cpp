/*
 * Drives one audio source: copies a sound description into it, plays it, fades its volume and runs
 * callbacks when the playback is due to end. That end is calculated from clip length and pitch at
 * the moment of Play, not observed on the source. One tween handle holds the fade and another the
 * end check. Callbacks should be appended before Play, since an empty chain schedules no check.
 */
#include "framework/audio/Sound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Audio {
namespace {
// A held or near-held pitch would keep a one-shot out of its pool for ever.
constexpr float kSlowestPitch = 0.01f;
}  // namespace

void Sound::Reflect(Engine::FieldVisitor& v) { Field(v, "_source", _source); }

// The values are copied to locals, so anything a visitor writes to them does not reach the source.
void Sound::ReflectPlayState(Engine::FieldVisitor& v) {
    bool playing = IsPlaying();
    float volume = Volume();
    Field(v, "playing", playing);
    Field(v, "volume", volume);
}

// Looks for the source in the reference, then on this object, and adds one as a last resort,
// keeping the result. The const getters do not create a source; until one is known they report not
// playing, volume 0, pitch 1 and 2D.
Engine::AudioSource& Sound::Source() {
    if (Engine::AudioSource* source = _source.Get()) return *source;
    Engine::AudioSource* source = gameObject().GetComponent<Engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<Engine::AudioSource>();
    _source = source;
    return *source;
}

void Sound::Init(const SoundAudioClip& soundData, float pitch) {
    Engine::AudioSource& source = Source();
    source.clip = soundData.AudioClip;
    _soundInitVolume = soundData.Volume;
    source.spatialBlend = soundData.Is2D ? 0.f : 1.f;
    source.volume = soundData.Volume;
    source.pitch = pitch;
    source.outputAudioMixerGroup = soundData.MixerGroup;
}

void Sound::Play() {
    KillFade();
    Engine::AudioSource& source = Source();
    // An earlier fade-out may have left the source at 0, so the volume from Init is put back.
    if (source.volume != _soundInitVolume) source.volume = _soundInitVolume;
    source.Play();
    ScheduleEndCallbacks();
}

void Sound::Play(float fadeInDurationSeconds) {
    KillFade();
    Engine::AudioSource& source = Source();
    source.volume = 0;
    source.Play();
    FadeVolume(0, _soundInitVolume, fadeInDurationSeconds, {});
    ScheduleEndCallbacks();
}

// The pitch must be set before this call, because the wait is worked out here: a 2 s clip at pitch
// 0.5 goes back after 4 + 0.05 s.
void Sound::PlayAndDestroy() {
    Play();
    Destroy(PlaybackSeconds() + CLIPPING_AVOID_ADD_DELAY);
}

void Sound::Stop() {
    if (!IsPlaying()) return;
    KillFade();
    // Only the timer goes. Callbacks that have not run stay in the chain for the next playback.
    KillEndCheck();
    Source().Stop();
}

void Sound::Stop(float fadeOutDurationSeconds, SoundCallback callback, bool stopSourceOnFadeEnd) {
    KillFade();
    // Ended before the fade starts, so the end callbacks do not run even if the clip would finish
    // during the fade.
    KillEndCheck();
    if (!IsPlaying()) {
        if (callback) callback();
        return;
    }
    FadeVolume(Volume(), 0, fadeOutDurationSeconds, [this, callback = std::move(callback), stopSourceOnFadeEnd] {
        if (callback) callback();
        if (stopSourceOnFadeEnd) Source().Stop();
    });
}

void Sound::SetPosition(const Engine::Vector3& worldPosition) { transform().SetPosition(worldPosition); }

void Sound::AppendNonPersistantSoundEndCallback(SoundCallback callback) {
    if (callback) _onSoundPlaybackEnd.push_back(std::move(callback));
}
void Sound::ClearAllSoundEndCallbacks() { _onSoundPlaybackEnd.clear(); }

bool Sound::IsPlaying() const { return SourceIfAny() && SourceIfAny()->isPlaying(); }
bool Sound::Loop() const { return SourceIfAny() && SourceIfAny()->loop; }
void Sound::SetLoop(bool loop) { Source().loop = loop; }
float Sound::Volume() const { return SourceIfAny() ? SourceIfAny()->volume : 0.f; }
void Sound::SetVolume(float volume) { Source().volume = std::clamp(volume, 0.f, 1.f); }
float Sound::Pitch() const { return SourceIfAny() ? SourceIfAny()->pitch : 1.f; }
void Sound::SetPitch(float pitch) { Source().pitch = pitch; }
bool Sound::Is2D() const { return !SourceIfAny() || SourceIfAny()->spatialBlend < 0.01f; }
void Sound::SetIs2D(bool is2D) { Source().spatialBlend = is2D ? 0.f : 1.f; }
const Engine::AudioClip* Sound::Clip() const { return SourceIfAny() ? SourceIfAny()->clip : nullptr; }

void Sound::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    KillFade();
    KillEndCheck();
    Engine::AudioSource& source = Source();
    if (source.isPlaying()) source.Stop();
    // A loop flag left from the previous use would make ScheduleEndCallbacks skip the end check.
    source.loop = false;
}

float Sound::PlaybackSeconds() const {
    // A 2 s clip at pitch 0.5 takes 4 s. A zero or negative pitch counts as 0.01, which gives 200
    // s, and no clip gives 0.
    const Engine::AudioClip* clip = Clip();
    return clip ? clip->length() / std::max(kSlowestPitch, Pitch()) : 0.f;
}

void Sound::FadeVolume(float from, float to, float seconds, SoundCallback onDone) {
    _volumeChangeTween = Engine::Tweens::To<float>(this, from, to, seconds, [this](float v) { SetVolume(v); })
                             .SetEase(Engine::Ease::Linear)
                             .SetRealTime()
                             .OnComplete([this, onDone = std::move(onDone)] {
                                 // The handle is cleared before onDone runs. The other way round,
                                 // a fade started inside the callback would lose its handle and
                                 // KillFade could not reach it.
                                 _volumeChangeTween = {};
                                 if (onDone) onDone();
                             });
}

void Sound::KillFade() {
    if (_volumeChangeTween.IsActive()) _volumeChangeTween.Kill();
    _volumeChangeTween = {};
}

void Sound::KillEndCheck() {
    if (_playbackEndCheckTween.IsActive()) _playbackEndCheckTween.Kill();
    _playbackEndCheckTween = {};
}

void Sound::ScheduleEndCallbacks() {
    // A looping source has no end to wait for.
    if (_onSoundPlaybackEnd.empty() || Loop()) return;
    KillEndCheck();
    _playbackEndCheckTween = Engine::Tweens::DelayedCall(
                                 PlaybackSeconds(), [this] { RunEndCallbacks(); }, true)
                                 .SetTarget(this);
}

void Sound::RunEndCallbacks() {
    _playbackEndCheckTween = {};
    // Callbacks may append to the chain of the next playback.
    std::vector<SoundCallback> chain;
    // The loop walks a local list, so an append from a callback cannot invalidate it.
    chain.swap(_onSoundPlaybackEnd);
    for (SoundCallback& callback : chain) callback();
}

}  // namespace Game::Audio
