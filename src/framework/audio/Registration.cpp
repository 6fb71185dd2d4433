/*
 * Enters the audio module's components and its two asset types in the type registry, each through
 * the call for its kind; compound sounds are absent, being plain members of their owner.
 */
#include "framework/audio/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/MusicTrack.h"
#include "framework/audio/SoundNoPool.h"

namespace Game {

void RegisterAudioTypes() {
    Engine::TypeRegistry::RegisterComponent<Audio::AudioManager>();
    Engine::TypeRegistry::RegisterComponent<Audio::Sound>();
    Engine::TypeRegistry::RegisterComponent<Audio::SoundNoPool>();
    Engine::TypeRegistry::RegisterComponent<Audio::MusicTrack>();
    Engine::TypeRegistry::RegisterAsset<Audio::SoundAudioClip>();
    Engine::TypeRegistry::RegisterAsset<Audio::SoundLibrary>();
}

}  // namespace Game
