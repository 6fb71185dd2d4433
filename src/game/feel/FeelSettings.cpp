/*
 * Keeps each cue's choice in a small array in front of the preferences. The first read of a cue
 * fills its entry, a change writes entry and store together, and the class state's callback marks
 * all entries unread.
 */
#include "game/feel/FeelSettings.h"

#include <array>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/platform/PlayerPrefs.h"

namespace Game::Feel {

namespace {
// Indexed by the value of Cue, so the order here must match the enum's.
constexpr std::array<std::string_view, kCueCount> kKeys{"coneCountdown", "spottedMark", "slowMoVignette",
                                                        "fitLevelWidth", "joystickFade"};
enum : signed char { kUnread = -1 };
std::array<signed char, kCueCount> cache = [] {
    std::array<signed char, kCueCount> a{};
    a.fill(kUnread);
    return a;
}();
// The preferences are per data folder: the next run reads them again.
const Engine::ClassState kClassState{[] { cache.fill(kUnread); }};

size_t IndexOf(Cue cue) { return static_cast<size_t>(cue); }
}  // namespace

std::string_view CueKey(Cue cue) { return kKeys[IndexOf(cue)]; }

bool CueEnabled(Cue cue) {
    signed char& value = cache[IndexOf(cue)];
    // Any stored value but 0 counts as on and is cached as 1, which keeps it distinct from
    // kUnread.
    if (value == kUnread) value = Engine::PlayerPrefs::GetInt(std::string(CueKey(cue)), 1) != 0 ? 1 : 0;
    return value == 1;
}

void SetCueEnabled(Cue cue, bool enabled) {
    cache[IndexOf(cue)] = enabled ? 1 : 0;
    Engine::PlayerPrefs::SetInt(std::string(CueKey(cue)), enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

}  // namespace Game::Feel
