#pragma once
#include "framework/audio/AudioSettingsStore.h"

namespace Game::Audio {

// The audio manager's switch and levels kept in the save record (SoundsEnabled,
// SoundLevelNormalized, MusicLevelNormalized); the save system writes them with the rest.
class SaveRecordAudioSettings final : public IAudioSettingsStore {
public:
    AudioSettings Load() override;
    void StoreSoundsEnabled(bool enabled) override;
    void StoreSoundLevel(float level) override;
    void StoreMusicLevel(float level) override;
};

}  // namespace Game::Audio
