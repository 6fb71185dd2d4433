/*
 * Answers questions about the player's choices from a small cache in front of the preferences.
 * Cues, shake strength and hints share one row of slots, and a slot's number picks its key, its
 * default and its cached value alike. Read goes to the store only for a slot not yet read, while
 * Write updates the cache and the store together, so the two agree.
 */
#include "game/feel/FeelSettings.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/platform/PlayerPrefs.h"

namespace Game::Feel {

namespace {
// Each remembered key: its value once read, the cues first, then the shake, then the hints.
constexpr int kShakeSlot = kCueCount;
constexpr int kHintSlot = kCueCount + 1;
constexpr int kHintCount = 2;
// The order must follow Cue, then the shake, then Hint, since enum values serve as indices; a new
// cue needs its key and default here and a higher kCueCount.
constexpr std::array<std::string_view, kCueCount + 1 + kHintCount> kKeys{
    "coneCountdown", "spottedMark",   "slowMoVignette", "fitLevelWidth",
    "joystickFade",  kScreenShakeKey, "guideDragShown", "guideFrozenShown"};
// Hints start at 0, not yet shown, unlike the cues.
constexpr std::array<int, kKeys.size()> kDefaults{1, 1, 1, 1, 1, static_cast<int>(ShakeStrength::Full), 0, 0};

// Lies outside the stored range of 0 to 2, so it cannot pass for a value.
enum : signed char { kUnread = -1 };
std::array<signed char, kKeys.size()> cache = [] {
    std::array<signed char, kKeys.size()> a{};
    a.fill(kUnread);
    return a;
}();
// The preferences are per data folder: the next run reads them again.
const Engine::ClassState kClassState{[] { cache.fill(kUnread); }};

// The stored value, brought into [0, highest] (a hand-edited file may hold anything).
int Read(size_t slot, int highest) {
    signed char& value = cache[slot];
    if (value == kUnread) {
        const int stored = Engine::PlayerPrefs::GetInt(std::string(kKeys[slot]), kDefaults[slot]);
        // For an on/off key any nonzero number means on, so -3 reads as 1; for the shake, -3
        // becomes 0 and 7 becomes 2. The corrected value stays in the cache and is not written
        // back.
        value = static_cast<signed char>(highest == 1 ? (stored != 0 ? 1 : 0) : std::clamp(stored, 0, highest));
    }
    return value;
}

// Saves on every call, so it suits rare changes rather than use in each frame.
void Write(size_t slot, int value) {
    cache[slot] = static_cast<signed char>(value);
    Engine::PlayerPrefs::SetInt(std::string(kKeys[slot]), value);
    Engine::PlayerPrefs::Save();
}

size_t IndexOf(Cue cue) { return static_cast<size_t>(cue); }
size_t IndexOf(Hint hint) { return kHintSlot + static_cast<size_t>(hint); }
}  // namespace

std::string_view CueKey(Cue cue) { return kKeys[IndexOf(cue)]; }
bool CueEnabled(Cue cue) { return Read(IndexOf(cue), 1) == 1; }
void SetCueEnabled(Cue cue, bool enabled) { Write(IndexOf(cue), enabled ? 1 : 0); }

ShakeStrength ScreenShake() {
    return static_cast<ShakeStrength>(Read(kShakeSlot, static_cast<int>(ShakeStrength::Full)));
}
void SetScreenShake(ShakeStrength strength) { Write(kShakeSlot, static_cast<int>(strength)); }

float ShakeScale() {
    switch (ScreenShake()) {
        case ShakeStrength::Off: return 0;
        case ShakeStrength::Low: return 0.5f;
        case ShakeStrength::Full: break;
    }
    return 1;
}

ShakeStrength NextShake(ShakeStrength strength) {
    // Full wraps round to off: (2 + 1) % 3 = 0.
    return static_cast<ShakeStrength>((static_cast<int>(strength) + 1) % (static_cast<int>(ShakeStrength::Full) + 1));
}

bool HintShown(Hint hint) { return Read(IndexOf(hint), 1) == 1; }
void MarkHintShown(Hint hint) { Write(IndexOf(hint), 1); }

}  // namespace Game::Feel
