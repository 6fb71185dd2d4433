#pragma once
#include "framework/audio/Sound.h"

namespace Game::Audio {

// A sound placed in a scene with its own description; set up when it is created.
class SoundNoPool final : public Sound {
    VELMORA_COMPONENT(SoundNoPool)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    SoundAudioClip* _soundData = nullptr;
};

}  // namespace Game::Audio
