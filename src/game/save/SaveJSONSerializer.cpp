/*
 * Converts the save record to indented JSON text and back. Both directions walk ReflectSave, and
 * overloads of ToJson and FromJson pick the conversion from each field's type. Converters report a
 * value of the wrong kind by throwing through Fail with the field's name; the serializer's two
 * methods catch this, log it and return an empty result. Reading starts from a default record, so
 * what the text leaves out stays at its default.
 */
#include "game/save/SaveJSONSerializer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/JsonValue.h"

namespace Game::Core {
namespace {

using Json = nlohmann::ordered_json;

// The float's shortest decimal form as a double, so 0.1f is written as 0.1.
double ShortestDouble(float value) {
    // format_to_n adds no terminator and strtod needs one, so one character of the buffer is held
    // back for it.
    char text[32];
    auto end = fmt::format_to_n(text, sizeof text - 1, "{}", value).out;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// JSON has no NaN or infinity: such a value is written as what reading it gives, the default.
double JsonNumber(float value, float fallback, std::string_view field) {
    return ShortestDouble(FiniteOrDefault(value, fallback, field));
}

// Keys are written by name, or as a number when the value has no name: key 7 becomes "7", which
// ParseEnum reads back. A float that is not finite falls back to 0, the same fallback used when
// wallet balances are read.
template <class Key, class Value>
Json DictionaryToJson(const SaveDictionary<Key, Value>& dictionary, std::string_view field) {
    Json object = Json::object();
    for (const auto& [key, value] : dictionary) {
        if constexpr (std::is_same_v<Value, float>)
            object[EnumName(key)] = JsonNumber(value, 0.0f, field);
        else
            object[EnumName(key)] = value;
    }
    return object;
}

// Never returns, so the converters can use the value right after their check.
[[noreturn]] void Fail(std::string_view field, std::string_view problem) {
    throw std::runtime_error(fmt::format("{}: {}", field, problem));
}

// Takes whole numbers only: 1.0 is a floating-point value in JSON and is refused.
int ToInt(const Json& json, std::string_view field) {
    if (!json.is_number_integer())
        Fail(field, fmt::format("expected an integer, found {}", Engine::JsonValue::Describe(json)));
    // Unsigned values are compared as unsigned, because reading them as int64 could wrap:
    // 18446744073709551615 would turn into -1 and pass. 3000000000 fails here, being above
    // 2147483647.
    if (json.is_number_unsigned() ? json.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                  : json.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                        json.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        Fail(field, fmt::format("{} is out of range", Engine::JsonValue::Describe(json)));
    return json.get<int>();
}

// Integers are accepted as well, so a level written as 1 reads as 1.0.
float ToFloat(const Json& json, std::string_view field, float fallback) {
    if (!json.is_number()) Fail(field, fmt::format("expected a number, found {}", Engine::JsonValue::Describe(json)));
    return FiniteOrDefault(json.get<double>(), fallback, field);
}

// Strict on purpose of type: 0, 1 and "true" are refused.
bool ToBool(const Json& json, std::string_view field) {
    if (!json.is_boolean())
        Fail(field, fmt::format("expected true or false, found {}", Engine::JsonValue::Describe(json)));
    return json.get<bool>();
}

// Accepts a name, a number in a string, or a plain number: "Dynamic", "1" and 1 all give Dynamic.
// A number need not match a named value; 7 is kept as 7.
template <class Enum>
Enum ToEnum(const Json& json, std::string_view field) {
    if (json.is_string()) {
        auto value = ParseEnum<Enum>(json.get<std::string>());
        if (!value) Fail(field, fmt::format("unknown value {}", Engine::JsonValue::Describe(json)));
        return *value;
    }
    return static_cast<Enum>(ToInt(json, field));
}

// Updates the dictionary in place: known keys keep their position and new ones go to the end. Over
// the default entries Armor, Speed, Intimidation, the text {"Speed": 2} changes only the second. A
// name and its number are the same key, so of "Armor" and "1" the later one wins. A throw leaves
// the entries read so far.
template <class Key, class Value, class Convert>
void FillDictionary(SaveDictionary<Key, Value>& dictionary, const Json& json, std::string_view field, Convert convert) {
    if (!json.is_object()) Fail(field, fmt::format("expected an object, found {}", Engine::JsonValue::Describe(json)));
    for (const auto& [name, value] : json.items()) {
        auto key = ParseEnum<Key>(name);
        if (!key) Fail(field, fmt::format("unknown key \"{}\"", name));
        dictionary[*key] = convert(value, field);
    }
}

// Each kind of field as JSON, and back; a field the text lacks keeps its default.
Json ToJson(int value, std::string_view, int) { return value; }
Json ToJson(bool value, std::string_view, bool) { return value; }
Json ToJson(float value, std::string_view field, float fallback) { return JsonNumber(value, fallback, field); }
Json ToJson(const std::string& value, std::string_view, const std::string&) { return value; }
// As a field the enum is written as its number, so None becomes 99, unlike dictionary keys, which
// are written by name.
Json ToJson(JoystickUI::JoystickBehaviours value, std::string_view, JoystickUI::JoystickBehaviours) {
    return static_cast<std::int32_t>(value);
}
template <class Key, class Value>
Json ToJson(const SaveDictionary<Key, Value>& value, std::string_view field, const SaveDictionary<Key, Value>&) {
    return DictionaryToJson(value, field);
}
// An absent wallet becomes null and an empty one {}, a difference that reading keeps.
template <class Key, class Value>
Json ToJson(const std::optional<SaveDictionary<Key, Value>>& value, std::string_view field,
            const std::optional<SaveDictionary<Key, Value>>&) {
    return value ? DictionaryToJson(*value, field) : Json(nullptr);
}

void FromJson(const Json& v, std::string_view field, int& out, int) { out = ToInt(v, field); }
void FromJson(const Json& v, std::string_view field, bool& out, bool) { out = ToBool(v, field); }
void FromJson(const Json& v, std::string_view field, float& out, float fallback) { out = ToFloat(v, field, fallback); }
// Null is read as an empty string; other kinds that are not strings fail.
void FromJson(const Json& v, std::string_view field, std::string& out, const std::string&) {
    if (!v.is_null() && !v.is_string())
        Fail(field, fmt::format("expected a string, found {}", Engine::JsonValue::Describe(v)));
    out = v.is_null() ? std::string() : v.get<std::string>();
}
void FromJson(const Json& v, std::string_view field, JoystickUI::JoystickBehaviours& out,
              JoystickUI::JoystickBehaviours) {
    out = ToEnum<JoystickUI::JoystickBehaviours>(v, field);
}
// Read over the default entries: a key the text lacks keeps its default value.
void FromJson(const Json& v, std::string_view field, SaveDictionary<MirkUpgradeTypes, int>& out,
              const SaveDictionary<MirkUpgradeTypes, int>&) {
    // Null removes even the default entries, whereas an empty object {} leaves all three in place.
    if (v.is_null())
        out = {};
    else
        FillDictionary(out, v, field, ToInt);
}
void FromJson(const Json& v, std::string_view field, std::optional<SaveDictionary<Currencies, float>>& out,
              const std::optional<SaveDictionary<Currencies, float>>&) {
    // Leaves `out` as it was, which is absent in the default record that SaveDataFromJson fills.
    if (v.is_null()) return;
    // Unlike the upgrade levels, the wallet is filled from empty, so it holds just the entries of
    // the text.
    FillDictionary(out.emplace(), v, field,
                   [](const Json& e, std::string_view name) { return ToFloat(e, name, 0.0f); });
}

}  // namespace

Json SaveDataToJson(const SaveData& data) {
    // The ordered JSON type keeps members in insertion order, which makes the text follow
    // ReflectSave.
    Json json = Json::object();
    ReflectSave(data, [&](const char* name, const auto& field, const auto& fallback) {
        json[name] = ToJson(field, name, fallback);
    });
    return json;
}

SaveData SaveDataFromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error(fmt::format("expected a JSON object, found {}", json.type_name()));
    SaveData data;
    // Members are looked up by name, so their order in the text does not matter and unknown ones
    // are ignored. A throw from FromJson discards the half-filled local record.
    ReflectSave(data, [&](const char* name, auto& field, const auto& fallback) {
        auto it = json.find(name);
        if (it != json.end()) FromJson(*it, name, field, fallback);
    });
    return data;
}

std::vector<std::uint8_t> SaveJSONSerializer::Serialize(const SaveData& data) const {
    try {
        // Invalid UTF-8 (a version string from a foreign file, say) is replaced rather than fatal.
        std::string text = SaveDataToJson(data).dump(2, ' ', false, Json::error_handler_t::replace);
        return {text.begin(), text.end()};
    } catch (const std::exception& e) {
        Engine::Log::Exception("SaveJSONSerializer: cannot write the save data: {}", e.what());
        return {};
    }
}

std::optional<SaveData> SaveJSONSerializer::Deserialize(std::span<const std::uint8_t> bytes,
                                                        std::string_view source) const {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Text that Validate refuses never reaches the parser, and its message goes to the log.
    if (std::string error; !Engine::JsonText::Validate(text, error)) {
        Engine::Log::Exception("SaveJSONSerializer: cannot read {}: {}", source, error);
        return std::nullopt;
    }
    // Covers both the parser's exceptions and those of the field converters, so a single bad field
    // rejects the whole text.
    try {
        return SaveDataFromJson(Json::parse(text));
    } catch (const std::exception& e) {
        Engine::Log::Exception("SaveJSONSerializer: cannot read {}: {}", source, e.what());
        return std::nullopt;
    }
}

}  // namespace Game::Core
