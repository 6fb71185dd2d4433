#pragma once

namespace Game::Audio {

// The player's sound choices as they are kept between runs.
struct AudioSettings {
    bool SoundsEnabled = true;
    float SoundLevel = 1;  // 0..1
    float MusicLevel = 1;  // 0..1
};

// Where the audio manager reads its switch and levels when it starts and writes every change. The
// game binds its save record; without a binding they live in memory for the run.
class IAudioSettingsStore {
public:
    virtual ~IAudioSettingsStore() = default;
    virtual AudioSettings Load() = 0;
    virtual void StoreSoundsEnabled(bool enabled) = 0;
    virtual void StoreSoundLevel(float level) = 0;
    virtual void StoreMusicLevel(float level) = 0;
};

}  // namespace Game::Audio
