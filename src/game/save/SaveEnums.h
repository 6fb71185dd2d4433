/*
 * Defines the enumerations of the save record and converts their values to and from text.
 * EnumEntries supplies a table of values and names for each enumeration, and both EnumName and
 * ParseEnum search it. A number without a name passes through both directions unchanged, so 7
 * becomes "7" and parses back to 7.
 */
#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The enumerations the save record stores, as 32-bit values.
namespace Game {
// The binary form stores these numbers, so a value must keep its number once saves exist; the
// names may be listed in a different order.
enum class MirkUpgradeTypes : std::int32_t { Speed = 0, Armor = 1, Intimidation = 2 };
}  // namespace Game

namespace Game::Core {
enum class Currencies : std::int32_t { Cash = 0, Hard = 1 };
}  // namespace Game::Core

namespace Game::JoystickUI {
enum class JoystickBehaviours : std::int32_t { Fixed = 0, Dynamic = 1, None = 99 };
}  // namespace Game::JoystickUI

namespace Game {

template <class Enum>
struct EnumEntry {
    Enum value;
    std::string_view name;
};

// Has no general body: another enumeration needs its own specialization before EnumName or
// ParseEnum can be used with it.
template <class Enum> std::span<const EnumEntry<Enum>> EnumEntries();

template <> inline std::span<const EnumEntry<MirkUpgradeTypes>> EnumEntries() {
    // Static storage is required, because the returned span only points at the table.
    static constexpr std::array<EnumEntry<MirkUpgradeTypes>, 3> entries{{
        {MirkUpgradeTypes::Speed, "Speed"}, {MirkUpgradeTypes::Armor, "Armor"}, {MirkUpgradeTypes::Intimidation, "Intimidation"}}};
    return entries;
}

template <> inline std::span<const EnumEntry<Core::Currencies>> EnumEntries() {
    static constexpr std::array<EnumEntry<Core::Currencies>, 2> entries{{{Core::Currencies::Cash, "Cash"}, {Core::Currencies::Hard, "Hard"}}};
    return entries;
}

template <> inline std::span<const EnumEntry<JoystickUI::JoystickBehaviours>> EnumEntries() {
    static constexpr std::array<EnumEntry<JoystickUI::JoystickBehaviours>, 3> entries{{
        {JoystickUI::JoystickBehaviours::Fixed, "Fixed"},
        {JoystickUI::JoystickBehaviours::Dynamic, "Dynamic"},
        {JoystickUI::JoystickBehaviours::None, "None"}}};
    return entries;
}

// The value's name; a value without a name gives its number, as the platform's enum formatting does.
template <class Enum> std::string EnumName(Enum value) {
    for (const auto& entry : EnumEntries<Enum>())
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<std::int32_t>(value));
}

// Parses a name or a number.
template <class Enum> std::optional<Enum> ParseEnum(std::string_view text) {
    // Names must match exactly, including case; "speed" is neither a name here nor a number and
    // gives nullopt.
    for (const auto& entry : EnumEntries<Enum>())
        if (entry.name == text) return entry.value;
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and only
    // the end check rejects it. Numbers beyond 32 bits come back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<Enum>(number);
}

}  // namespace Game
