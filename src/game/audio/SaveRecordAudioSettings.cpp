/*
 * Reads and writes the sound choices straight in the save record, fetched through Record on each
 * call, so no copy is held here.
 */
#include "game/audio/SaveRecordAudioSettings.h"

#include "game/save/SaveSystem.h"

namespace Game::Audio {
namespace {
Game::SaveData& Record() { return Core::SaveSystem::Instance()->Data(); }
}  // namespace

AudioSettings SaveRecordAudioSettings::Load() {
    const Game::SaveData& data = Record();
    // Values are matched by position, so their order must follow AudioSettings.
    return {data.SoundsEnabled, data.SoundLevelNormalized, data.MusicLevelNormalized};
}

void SaveRecordAudioSettings::StoreSoundsEnabled(bool enabled) { Record().SoundsEnabled = enabled; }
void SaveRecordAudioSettings::StoreSoundLevel(float level) { Record().SoundLevelNormalized = level; }
void SaveRecordAudioSettings::StoreMusicLevel(float level) { Record().MusicLevelNormalized = level; }

}  // namespace Game::Audio
