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

// "screenShake": how hard the camera shakes (0 off, 1 low, 2 full; full when unset).
enum class ShakeStrength { Off = 0, Low = 1, Full = 2 };
constexpr std::string_view kScreenShakeKey = "screenShake";
ShakeStrength ScreenShake();
void SetScreenShake(ShakeStrength strength);
// The share of each shake's amplitude the choice lets through.
float ShakeScale();
// Off, low, full, off...
ShakeStrength NextShake(ShakeStrength strength);

// The hints a player sees once, ever: marked in the preferences ("guideDragShown", "guideFrozenShown").
enum class Hint { Drag, Frozen };
bool HintShown(Hint hint);
void MarkHintShown(Hint hint);

}  // namespace Game::Feel
