#pragma once

namespace Game {

// Registers the audio manager, sound objects, music tracks and sound assets by name for data files.
void RegisterAudioTypes();

}  // namespace Game
