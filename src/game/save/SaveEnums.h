#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

// The enumerations the save record stores, as 32-bit values, with their names declared once: the
// save's JSON form, scene data and state dumps all read them from the same table.
namespace Game {
enum class MirkUpgradeTypes : std::int32_t { Speed = 0, Armor = 1, Intimidation = 2 };
VELMORA_ENUM(MirkUpgradeTypes, {"Speed", 0}, {"Armor", 1}, {"Intimidation", 2})
}  // namespace Game

namespace Game::Core {
enum class Currencies : std::int32_t { Cash = 0, Hard = 1 };
VELMORA_ENUM(Currencies, {"Cash", 0}, {"Hard", 1})
}  // namespace Game::Core

namespace Game::JoystickUI {
enum class JoystickBehaviours : std::int32_t { Fixed = 0, Dynamic = 1, None = 99 };
VELMORA_ENUM(JoystickBehaviours, {"Fixed", 0}, {"Dynamic", 1}, {"None", 99})
}  // namespace Game::JoystickUI

namespace Game {

// Each named value of an enumeration, in declaration order.
template <class Enum, class Visit>
void ForEachEnumValue(Visit&& visit) {
    const Engine::EnumInfo& info = Engine::EnumInfoOf<Enum>();
    for (size_t i = 0; i < info.count; ++i)
        visit(static_cast<Enum>(info.entries[i].value), std::string_view(info.entries[i].name));
}

// The value's name; a value without a name gives its number, as the platform's enum formatting does.
template <class Enum>
std::string EnumName(Enum value) {
    const char* name = Engine::EnumInfoOf<Enum>().NameOf(static_cast<int>(value));
    return name ? std::string(name) : std::to_string(static_cast<std::int32_t>(value));
}

// Parses a name or a number.
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
    if (int named = 0; Engine::EnumInfoOf<Enum>().ValueOf(text, named)) return static_cast<Enum>(named);
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<Enum>(number);
}

}  // namespace Game
