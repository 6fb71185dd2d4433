/*
 * Hands the scene's track and fade time to the audio manager on Start; a missing track is logged
 * with the object's path, and the music is left as it was.
 */
#include "framework/audio/MusicTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"

namespace Game::Audio {

void MusicTrack::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_music", _music);
    Field(v, "_fadeInOutDuration", _fadeInOutDuration);
}

void MusicTrack::Start() {
    if (!_music) {
        Engine::Log::Error("object '{}', component MusicTrack, field '_music': names no track", gameObject().Path());
        return;
    }
    AudioManager::Instance()->PlayMusic(_music, _fadeInOutDuration);
}

}  // namespace Game::Audio
