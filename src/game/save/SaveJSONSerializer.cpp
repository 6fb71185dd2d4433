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
    char text[32];
    auto end = fmt::format_to_n(text, sizeof text - 1, "{}", value).out;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// JSON has no NaN or infinity: such a value is written as what reading it gives, the default.
double JsonNumber(float value, float fallback, std::string_view field) { return ShortestDouble(FiniteOrDefault(value, fallback, field)); }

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

[[noreturn]] void Fail(std::string_view field, std::string_view problem) {
    throw std::runtime_error(fmt::format("{}: {}", field, problem));
}

int ToInt(const Json& json, std::string_view field) {
    if (!json.is_number_integer()) Fail(field, fmt::format("expected an integer, found {}", Engine::JsonValue::Describe(json)));
    if (json.is_number_unsigned() ? json.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                  : json.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                        json.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        Fail(field, fmt::format("{} is out of range", Engine::JsonValue::Describe(json)));
    return json.get<int>();
}

float ToFloat(const Json& json, std::string_view field, float fallback) {
    if (!json.is_number()) Fail(field, fmt::format("expected a number, found {}", Engine::JsonValue::Describe(json)));
    return FiniteOrDefault(json.get<double>(), fallback, field);
}

bool ToBool(const Json& json, std::string_view field) {
    if (!json.is_boolean()) Fail(field, fmt::format("expected true or false, found {}", Engine::JsonValue::Describe(json)));
    return json.get<bool>();
}

template <class Enum> Enum ToEnum(const Json& json, std::string_view field) {
    if (json.is_string()) {
        auto value = ParseEnum<Enum>(json.get<std::string>());
        if (!value) Fail(field, fmt::format("unknown value {}", Engine::JsonValue::Describe(json)));
        return *value;
    }
    return static_cast<Enum>(ToInt(json, field));
}

template <class Key, class Value, class Convert>
void FillDictionary(SaveDictionary<Key, Value>& dictionary, const Json& json, std::string_view field, Convert convert) {
    if (!json.is_object()) Fail(field, fmt::format("expected an object, found {}", Engine::JsonValue::Describe(json)));
    for (const auto& [name, value] : json.items()) {
        auto key = ParseEnum<Key>(name);
        if (!key) Fail(field, fmt::format("unknown key \"{}\"", name));
        dictionary[*key] = convert(value, field);
    }
}

}  // namespace

Json SaveDataToJson(const SaveData& data) {
    Json json = Json::object();
    json["LevelNumber"] = data.LevelNumber;
    json["Cash"] = data.Cash;
    const SaveData defaults;
    json["UpgradeLevels"] = DictionaryToJson(data.UpgradeLevels, "UpgradeLevels");
    json["GameVersion"] = data.GameVersion;
    json["Currencies"] = data.Currencies ? DictionaryToJson(*data.Currencies, "Currencies") : Json(nullptr);
    json["HapticEnabled"] = data.HapticEnabled;
    json["SoundsEnabled"] = data.SoundsEnabled;
    json["SoundLevelNormalized"] = JsonNumber(data.SoundLevelNormalized, defaults.SoundLevelNormalized, "SoundLevelNormalized");
    json["MusicLevelNormalized"] = JsonNumber(data.MusicLevelNormalized, defaults.MusicLevelNormalized, "MusicLevelNormalized");
    json["JoystickBehaviour"] = static_cast<std::int32_t>(data.JoystickBehaviour);
    return json;
}

SaveData SaveDataFromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error(fmt::format("expected a JSON object, found {}", json.type_name()));
    SaveData data;
    auto read = [&](const char* field, auto apply) {
        auto it = json.find(field);
        if (it != json.end()) apply(*it, field);
    };
    read("LevelNumber", [&](const Json& v, auto f) { data.LevelNumber = ToInt(v, f); });
    read("Cash", [&](const Json& v, auto f) { data.Cash = ToInt(v, f); });
    read("UpgradeLevels", [&](const Json& v, auto f) {
        if (v.is_null()) data.UpgradeLevels = {};
        else FillDictionary(data.UpgradeLevels, v, f, ToInt);
    });
    read("GameVersion", [&](const Json& v, auto f) {
        if (!v.is_null() && !v.is_string()) Fail(f, fmt::format("expected a string, found {}", Engine::JsonValue::Describe(v)));
        data.GameVersion = v.is_null() ? std::string() : v.get<std::string>();
    });
    read("Currencies", [&](const Json& v, auto f) {
        if (v.is_null()) return;
        FillDictionary(data.Currencies.emplace(), v, f, [](const Json& e, std::string_view name) { return ToFloat(e, name, 0.0f); });
    });
    read("HapticEnabled", [&](const Json& v, auto f) { data.HapticEnabled = ToBool(v, f); });
    read("SoundsEnabled", [&](const Json& v, auto f) { data.SoundsEnabled = ToBool(v, f); });
    const SaveData defaults;
    read("SoundLevelNormalized", [&](const Json& v, auto f) { data.SoundLevelNormalized = ToFloat(v, f, defaults.SoundLevelNormalized); });
    read("MusicLevelNormalized", [&](const Json& v, auto f) { data.MusicLevelNormalized = ToFloat(v, f, defaults.MusicLevelNormalized); });
    read("JoystickBehaviour", [&](const Json& v, auto f) { data.JoystickBehaviour = ToEnum<JoystickUI::JoystickBehaviours>(v, f); });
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

std::optional<SaveData> SaveJSONSerializer::Deserialize(std::span<const std::uint8_t> bytes, std::string_view source) const {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (std::string error; !Engine::JsonText::Validate(text, error)) {
        Engine::Log::Exception("SaveJSONSerializer: cannot read {}: {}", source, error);
        return std::nullopt;
    }
    try {
        return SaveDataFromJson(Json::parse(text));
    } catch (const std::exception& e) {
        Engine::Log::Exception("SaveJSONSerializer: cannot read {}: {}", source, e.what());
        return std::nullopt;
    }
}

}  // namespace Game::Core
