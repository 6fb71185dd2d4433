/*
 * Plays a group of sound parts together, each at once or after its own delay, and can repeat the
 * whole group. Init has to run before Play, because it records the owner and sizes the two lists
 * that run parallel to the parts by index. RepeatSound2D wraps one such group and arms a new
 * delayed call after each play, until its counter or Stop ends the chain.
 */
#include "framework/audio/CompoundSound.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioManager.h"
#include "framework/pools/PoolManager.h"

namespace Game::Audio {
namespace {
void Cancel(Engine::Tween& delayed) {
    if (delayed.IsActive()) delayed.Kill();
    delayed = {};
}
}  // namespace

void CompoundSoundData::Reflect(Engine::FieldVisitor& v) {
    Field(v, "Clip", Clip);
    Field(v, "RandomPitch", RandomPitch);
    Field(v, "PlayDelay", PlayDelay);
    Field(v, "PlayDelayUnscaled", PlayDelayUnscaled);
}

void CompoundSound::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_keepSoundObjectsReference", _keepSoundObjectsReference);
    Field(v, "_stopPreviousPlayCallOnPlay", _stopPreviousPlayCallOnPlay);
    Field(v, "_sounds", _sounds);
}

void CompoundSound::Init(Engine::Component& owner) {
    _linkedMono = &owner;
    _reuseSounds.assign(_sounds.size(), {});
    if (_keepSoundObjectsReference)
        for (size_t i = 0; i < _sounds.size(); ++i) {
            // One pooled sound is taken per part, even for a part without a clip, so the indices
            // stay aligned. A null result is stored too, and PlayPart then skips that part.
            auto* sound = dynamic_cast<Sound*>(Core::PoolManager::Instance()->ReuseSound());
            if (sound && _sounds[i].Clip) sound->Init(*_sounds[i].Clip, 1);
            _reuseSounds[i] = sound;
        }
    _soundsInvokeDelays.assign(_sounds.size(), {});
}

void CompoundSound::Play() {
    Engine::Component* owner = _linkedMono.Get();
    // The size check also catches a parts list that changed length after Init, which would put the
    // delay and sound lists out of step with it.
    if (!owner || _soundsInvokeDelays.size() != _sounds.size()) {
        Engine::Log::Error("a compound sound played before its owner called Init");
        return;
    }
    if (_stopPreviousPlayCallOnPlay) Stop();
    for (size_t i = 0; i < _sounds.size(); ++i) {
        const CompoundSoundData& part = _sounds[i];
        if (part.PlayDelay > 0)
            _soundsInvokeDelays[i] = Engine::Tweens::DelayedCall(
                                         part.PlayDelay, [this, i] { PlayPart(i); }, part.PlayDelayUnscaled)
                                         .SetTarget(owner);
        else
            PlayPart(i);
    }
}

void CompoundSound::PlayPart(size_t index) {
    const CompoundSoundData& part = _sounds[index];
    const float pitch = part.RandomPitch > 0 ? Engine::Random::Range(1 - part.RandomPitch, 1 + part.RandomPitch) : 1.f;
    if (_keepSoundObjectsReference) {
        Sound* kept = _reuseSounds[index].Get();
        if (!kept) return;
        // Without randomness no write is needed, as Init already set the pitch to 1.
        if (part.RandomPitch > 0) kept->SetPitch(pitch);
        AudioManager::Instance()->PlaySingleShot(*kept);
    } else {
        AudioManager::Instance()->PlaySingleShot(part.Clip, pitch);
    }
}

void CompoundSound::Stop() {
    for (Engine::Tween& delayed : _soundsInvokeDelays) Cancel(delayed);
}

void RepeatSound2D::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_compoundSound", _compoundSound);
    Field(v, "_repeatDelay", _repeatDelay);
    Field(v, "_repeatDelayRandom", _repeatDelayRandom);
    Field(v, "_repeatTimes", _repeatTimes);
    Field(v, "_repeatDelayUnscaled", _repeatDelayUnscaled);
}

void RepeatSound2D::Init(Engine::Component& owner) {
    _linkedMono = &owner;
    _compoundSound.Init(owner);
}

void RepeatSound2D::Play() {
    _repeatCounter = -1;
    Repeat();
}

void RepeatSound2D::Repeat() {
    Engine::Component* owner = _linkedMono.Get();
    if (!owner) return;
    // With _repeatTimes 1 the counter goes from -1 to 0 and then 1, one play each, and the third
    // call returns: two plays. With -1 the counter is not touched.
    if (_repeatTimes != -1) {
        if (_repeatCounter >= _repeatTimes) return;
        ++_repeatCounter;
    }
    _compoundSound.Play();
    // The pause counts from the start of this play, not from the end of its sounds, so a short
    // delay lets plays overlap.
    const float delay = _repeatDelay + (_repeatDelayRandom > 0 ? Engine::Random::Range(0.f, _repeatDelayRandom) : 0.f);
    _repeatSoundRoutine = Engine::Tweens::DelayedCall(
                              delay, [this] { Repeat(); }, _repeatDelayUnscaled)
                              .SetTarget(owner);
}

void RepeatSound2D::Stop() {
    Cancel(_repeatSoundRoutine);
    _compoundSound.Stop();
}

}  // namespace Game::Audio
