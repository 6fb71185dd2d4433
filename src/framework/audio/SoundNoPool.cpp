/*
 * Initialises the sound from its own data, if set, after the base Awake, passing the source's
 * current pitch.
 */
#include "framework/audio/SoundNoPool.h"

namespace Game::Audio {

void SoundNoPool::Reflect(Engine::FieldVisitor& v) {
    Sound::Reflect(v);
    Field(v, "_soundData", _soundData);
}

void SoundNoPool::Awake() {
    Sound::Awake();
    if (_soundData) Init(*_soundData, Source().pitch);
}

}  // namespace Game::Audio
