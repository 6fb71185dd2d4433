/*
 * Registers the audio component types and hands the audio manager its settings store.
 */
#include "game/audio/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/Registration.h"
#include "game/audio/GameplaySounds.h"
#include "game/audio/SaveRecordAudioSettings.h"

namespace Game {

void RegisterGameAudioTypes() {
    RegisterAudioTypes();
    Engine::TypeRegistry::RegisterComponent<Audio::GameplaySounds>();
    // Static because the manager is given its address, so it must outlive this call.
    static Audio::SaveRecordAudioSettings saveRecord;
    Audio::AudioManager::SetSettingsStore(&saveRecord);
}

}  // namespace Game
