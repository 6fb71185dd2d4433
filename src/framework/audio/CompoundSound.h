#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundAudioClip.h"

namespace Game::Audio {

struct CompoundSoundData {
    SoundAudioClip* Clip = nullptr;
    // "random pitch around 1 value. if you set 0.2 it will make pitch 0.8f-1.2f."
    float RandomPitch = 0;
    float PlayDelay = 0;             // seconds after Play
    bool PlayDelayUnscaled = false;  // the delay counts real time
    void Reflect(Engine::FieldVisitor& v);
};

// Sounds played together, each with an optional delay and random pitch. Embedded in the component that
// owns it, which calls Init with itself before the first Play; delayed parts wait on that owner.
class CompoundSound {
public:
    void Init(Engine::Component& owner);
    void Play();
    // Cancels the parts still waiting for their delay; sounds already playing go on.
    void Stop();
    void Reflect(Engine::FieldVisitor& v);

private:
    void PlayPart(size_t index);

    // "Means sounds will be taken from pool and don't get back."
    bool _keepSoundObjectsReference = false;
    // "Means queue sounds with delay running will not be played on new Play() call"
    bool _stopPreviousPlayCallOnPlay = false;
    std::vector<CompoundSoundData> _sounds;
    std::vector<Engine::Ref<Sound>> _reuseSounds;
    Engine::Ref<Engine::Component> _linkedMono;
    std::vector<Engine::Tween> _soundsInvokeDelays;
};

// Plays a compound sound again and again with a pause between the plays.
class RepeatSound2D {
public:
    void Init(Engine::Component& owner);
    void Play();
    void Stop();
    void Reflect(Engine::FieldVisitor& v);

private:
    void Repeat();

    CompoundSound _compoundSound;
    float _repeatDelay = 0;
    // "for example, 0.2 random will add to repeat delay value from 0 to 0.2 randomly"
    float _repeatDelayRandom = 0;
    // "leave -1 to play till script call Stop(). 0 will play once, 1 two times and etc"
    int _repeatTimes = -1;
    bool _repeatDelayUnscaled = false;  // "Slow-motion will not affect on repeat delay"
    Engine::Ref<Engine::Component> _linkedMono;
    Engine::Tween _repeatSoundRoutine;
    int _repeatCounter = -1;
};

}  // namespace Game::Audio
