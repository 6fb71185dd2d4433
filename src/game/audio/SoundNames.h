/*
 * Keeps the sound names as shared constants, so callers use one spelling for each sound.
 */
#pragma once

// The names of settings/SoundLibrary, for AudioManager::PlaySound and PlayMusic.
namespace Game::Audio::SoundNames {
// Being inline, each constant is one object across all the files that include it.
inline constexpr const char* Footstep = "footstep";
inline constexpr const char* Dash = "dash";
inline constexpr const char* Hit = "hit";
inline constexpr const char* GuardDeath = "guard_death";
inline constexpr const char* BarrelBlast = "barrel_blast";
// Serves both a picked up coin and reward coins landing.
inline constexpr const char* Coin = "coin";
inline constexpr const char* Door = "door";
inline constexpr const char* Button = "button";
inline constexpr const char* Revive = "revive";
inline constexpr const char* Shot = "shot";
inline constexpr const char* MenuMusic = "music_menu";
inline constexpr const char* LevelMusic = "music_level";
}  // namespace Game::Audio::SoundNames
