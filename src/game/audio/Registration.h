#pragma once

namespace Game {

// Registers the audio types with the game's sounds of play, and keeps the player's sound choices in
// the save record.
void RegisterGameAudioTypes();

}  // namespace Game
