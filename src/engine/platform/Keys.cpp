/*
 * Converts between Key values and their text names through one table indexed by the enum's number.
 * KeyFromName searches the table and KeyName indexes it, so a name and its key agree in both
 * directions only while the table follows the order of Key.
 */
#include <iterator>

#include "engine/platform/Input.h"

namespace Engine {
namespace {
// Entries must stand in the order Key declares them. The static_assert below catches a missing or
// extra name, but not two names swapped.
constexpr const char* kNames[] = {"None",   "A",         "B",          "C",           "D",
                                  "E",      "F",         "G",          "H",           "I",
                                  "J",      "K",         "L",          "M",           "N",
                                  "O",      "P",         "Q",          "R",           "S",
                                  "T",      "U",         "V",          "W",           "X",
                                  "Y",      "Z",         "Alpha0",     "Alpha1",      "Alpha2",
                                  "Alpha3", "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
                                  "Alpha8", "Alpha9",    "Left",       "Right",       "Up",
                                  "Down",   "Space",     "Return",     "Escape",      "Backspace",
                                  "Tab",    "LeftShift", "RightShift", "LeftControl", "RightControl",
                                  "F1",     "F2",        "F3",         "F4",          "F5",
                                  "F6",     "F7",        "F8",         "F9",          "F10",
                                  "F11",    "F12",       "LeftAlt",    "RightAlt"};
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1 because entry 0 is "None", which the fallthrough returns anyway, as for an
    // unknown name.
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::None;
}

const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // Key::Count and values past it fall back to "None" instead of reading beyond the table.
    return i < std::size(kNames) ? kNames[i] : "None";
}

}  // namespace Engine
