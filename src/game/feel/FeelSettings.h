#pragma once
#include <string_view>

// The player's choices about the game's cues, kept in the preferences (one 0/1 integer per key,
// on when unset). Read often, so each is read from the store once and remembered.
namespace Game::Feel {

enum class Cue {
    ConeCountdown,   // "coneCountdown": the seeing cone's rim and the ring around the creature run down to the blink
    SpottedMark,     // "spottedMark": the mark over a seen creature, and its sound
    SlowMoVignette,  // "slowMoVignette": the screen's edges glow while time runs slow
    FitLevelWidth,   // "fitLevelWidth": the camera keeps the level's whole width in view
    JoystickFade,    // "joystickFade": the joystick fades where it would cover the creature
};
constexpr int kCueCount = 5;

std::string_view CueKey(Cue cue);
bool CueEnabled(Cue cue);
// Stores the choice in the preferences and writes them out.
void SetCueEnabled(Cue cue, bool enabled);

}  // namespace Game::Feel
