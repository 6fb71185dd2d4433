#pragma once
#include "engine/core/Component.h"
#include "framework/audio/SoundAudioClip.h"

namespace Game::Audio {

// A scene's music: asks the audio manager for the track when the scene starts. Scenes that name
// the same track keep it playing across their loads.
class MusicTrack final : public Engine::Component {
    VELMORA_COMPONENT(MusicTrack)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    SoundAudioClip* _music = nullptr;
    float _fadeInOutDuration = -1;  // negative: the manager's own
};

}  // namespace Game::Audio
