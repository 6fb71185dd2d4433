/*
 * Names a sound's fields for the visitor and checks them, an empty string meaning no problem.
 */
#include "framework/audio/SoundAudioClip.h"

namespace Game::Audio {

void SoundAudioClip::Reflect(Engine::FieldVisitor& v) {
    Field(v, "AudioClip", AudioClip);
    Field(v, "MixerGroup", MixerGroup);
    Field(v, "Volume", Volume);
    Field(v, "Is2D", Is2D);
}

std::string SoundAudioClip::Validate() const {
    if (!AudioClip) return "'AudioClip': a sound needs a clip";
    // Negated so that a NaN volume fails too.
    if (!(Volume >= 0 && Volume <= 1)) return "'Volume': must lie in 0..1";
    return {};
}

}  // namespace Game::Audio
