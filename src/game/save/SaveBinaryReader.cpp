#include <fmt/format.h>

#include <limits>

#include "game/save/ISaveSerializer.h"
#include "game/save/SaveBinaryFormat.h"

namespace Game::Core {
namespace {

using Engine::Nrbf::ClassObject;
using Engine::Nrbf::Graph;
using Engine::Nrbf::Object;
using Engine::Nrbf::Value;

class SaveGraphReader {
public:
    explicit SaveGraphReader(const Graph& graph) : graph_(graph) {}

    SaveData Read() {
        const Object& root = *graph_.Root();
        const ClassObject* record = root.AsClass();
        if (!record || graph_.Info(*record).name != "SaveData")
            throw SaveFormatError(fmt::format("offset {}: the root object is {}, not SaveData", root.offset, Describe(root)));
        SaveData data;
        const SaveData defaults;
        Field field{*this, root, *record};
        field.Read("LevelNumber", [&](const Value& v) { data.LevelNumber = Int32(v); });
        field.Read("Cash", [&](const Value& v) { data.Cash = Int32(v); });
        field.Read("UpgradeLevels", [&](const Value& v) { data.UpgradeLevels = Dictionary<MirkUpgradeTypes, int>(v, [&](const Value& e) { return Int32(e); }).value_or(SaveDictionary<MirkUpgradeTypes, int>{}); });
        field.Read("GameVersion", [&](const Value& v) { data.GameVersion = String(v); });
        field.Read("Currencies", [&](const Value& v) { data.Currencies = Dictionary<Currencies, float>(v, [&](const Value& e) { return FiniteOrDefault(Single(e), 0.0f, "Currencies"); }); });
        field.Read("HapticEnabled", [&](const Value& v) { data.HapticEnabled = Boolean(v); });
        field.Read("SoundsEnabled", [&](const Value& v) { data.SoundsEnabled = Boolean(v); });
        field.Read("SoundLevelNormalized", [&](const Value& v) { data.SoundLevelNormalized = FiniteOrDefault(Single(v), defaults.SoundLevelNormalized, "SoundLevelNormalized"); });
        field.Read("MusicLevelNormalized", [&](const Value& v) { data.MusicLevelNormalized = FiniteOrDefault(Single(v), defaults.MusicLevelNormalized, "MusicLevelNormalized"); });
        field.Read("JoystickBehaviour", [&](const Value& v) { data.JoystickBehaviour = static_cast<JoystickUI::JoystickBehaviours>(EnumValue(v)); });
        return data;
    }

private:
    // Failures name the member being read and the record that holds it.
    struct Field {
        SaveGraphReader& reader;
        const Object& object;
        const ClassObject& record;

        template <class Apply> void Read(std::string_view name, Apply apply) {
            const Value* value = reader.graph_.Member(record, name);
            if (!value) return;
            try {
                apply(*value);
            } catch (const SaveFormatError& e) {
                throw SaveFormatError(fmt::format("offset {}: {}.{}: {}", object.offset, reader.graph_.Info(record).name, name, e.what()));
            }
        }
    };

    [[noreturn]] static void Fail(const std::string& message) { throw SaveFormatError(message); }

    std::string Describe(const Object& object) const {
        if (const auto* record = object.AsClass()) return fmt::format("class {}", graph_.Info(*record).name);
        return object.AsArray() ? "an array" : "a string";
    }

    std::string Describe(const Value& value) const {
        if (value.IsNull()) return "null";
        if (value.IsPrimitive()) return fmt::format("a {}", Engine::Nrbf::PrimitiveTypeName(value.Type()));
        return Describe(*graph_.Resolve(value));
    }

    std::int64_t Integer(const Value& value, std::int64_t min, std::int64_t max) const {
        auto integer = value.AsInteger();
        if (!integer) Fail(fmt::format("expected an integer, found {}", Describe(value)));
        if (*integer < min || *integer > max) Fail(fmt::format("{} is out of range", *integer));
        return *integer;
    }

    int Int32(const Value& value) const {
        return static_cast<int>(Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    bool Boolean(const Value& value) const {
        auto boolean = value.AsBoolean();
        if (!boolean) Fail(fmt::format("expected a Boolean, found {}", Describe(value)));
        return *boolean;
    }

    // Wider than a float on purpose: FiniteOrDefault settles values out of its range.
    double Single(const Value& value) const {
        if (value.Type() != Engine::Nrbf::PrimitiveType::Single && value.Type() != Engine::Nrbf::PrimitiveType::Double)
            Fail(fmt::format("expected a Single, found {}", Describe(value)));
        return *value.AsNumber();
    }

    std::string String(const Value& value) const {
        if (value.IsNull()) return {};
        const Object* object = graph_.Resolve(value);
        if (!object || !object->AsString()) Fail(fmt::format("expected a string, found {}", Describe(value)));
        return object->AsString()->text;
    }

    const ClassObject& Class(const Value& value, const char* what) const {
        const Object* object = graph_.Resolve(value);
        if (!object || !object->AsClass()) Fail(fmt::format("expected {}, found {}", what, Describe(value)));
        return *object->AsClass();
    }

    const Value& Member(const ClassObject& record, std::string_view name) const {
        const Value* member = graph_.Member(record, name);
        if (!member) Fail(fmt::format("class {} has no member {}", graph_.Info(record).name, name));
        return *member;
    }

    // An enumeration value: a class record with the one member "value__", or a boxed integer.
    std::int32_t EnumValue(const Value& value) const {
        if (value.IsPrimitive()) return Int32(value);
        return Int32(Member(Class(value, "an enumeration value"), "value__"));
    }

    template <class Key, class Entry, class ReadValue>
    std::optional<SaveDictionary<Key, Entry>> Dictionary(const Value& value, ReadValue readValue) const {
        if (value.IsNull()) return std::nullopt;
        const ClassObject& dictionary = Class(value, "a dictionary");
        SaveDictionary<Key, Entry> result;
        const Value* pairs = graph_.Member(dictionary, "KeyValuePairs");
        if (!pairs || pairs->IsNull()) return result;
        const Object* array = graph_.Resolve(*pairs);
        if (!array || !array->AsArray()) Fail(fmt::format("KeyValuePairs is {}", Describe(*pairs)));
        for (const Value& element : array->AsArray()->elements) {
            const ClassObject& pair = Class(element, "a key-value pair");
            auto key = static_cast<Key>(EnumValue(Member(pair, "key")));
            if (result.Contains(key)) Fail(fmt::format("key {} appears twice", EnumName(key)));
            result[key] = readValue(Member(pair, "value"));
        }
        return result;
    }

    const Graph& graph_;
};

}  // namespace

SaveData ReadSaveGraph(const Graph& graph) { return SaveGraphReader(graph).Read(); }

}  // namespace Game::Core
