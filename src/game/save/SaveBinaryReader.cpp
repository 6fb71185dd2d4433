/*
 * Builds a SaveData from a parsed object graph. Read checks the root's class, then ReflectSave
 * visits the record's fields, and for each one the member of the same name is looked up and
 * converted by the Take overload for the field's type. The converters below Take check the stored
 * type and range and call Fail on a mismatch; Field.Read catches that and adds the location. A
 * missing member is tolerated, but a malformed one abandons the whole read, so no partly filled
 * record is returned.
 */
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
            throw SaveFormatError(
                fmt::format("offset {}: the root object is {}, not SaveData", root.offset, Describe(root)));
        SaveData data;
        Field field{*this, root, *record};
        // The type of target picks the Take overload at compile time. Since each takes its target
        // by non-const reference, a field of a new type needs an overload of its own.
        ReflectSave(data, [&](std::string_view name, auto& target, const auto& fallback) {
            field.Read(name, [&](const Value& v) { Take(v, name, target, fallback); });
        });
        return data;
    }

private:
    // Failures name the member being read and the record that holds it.
    struct Field {
        SaveGraphReader& reader;
        const Object& object;
        const ClassObject& record;

        template <class Apply>
        void Read(std::string_view name, Apply apply) {
            const Value* value = reader.graph_.Member(record, name);
            // Absent members leave the target untouched, so a stream written before a field
            // existed still loads with that field's default.
            if (!value) return;
            try {
                apply(*value);
            } catch (const SaveFormatError& e) {
                // The converters know only what went wrong; the place is added here. For a member
                // called level the text could read "offset 40: SaveData.level: 3000000000 is out
                // of range".
                throw SaveFormatError(fmt::format("offset {}: {}.{}: {}", object.offset,
                                                  reader.graph_.Info(record).name, name, e.what()));
            }
        }
    };

    // Each kind of field from its member's value.
    void Take(const Value& v, std::string_view, int& out, int) const { out = Int32(v); }
    void Take(const Value& v, std::string_view, bool& out, bool) const { out = Boolean(v); }
    void Take(const Value& v, std::string_view name, float& out, float fallback) const {
        out = FiniteOrDefault(Single(v), fallback, name);
    }
    void Take(const Value& v, std::string_view, std::string& out, const std::string&) const { out = String(v); }
    void Take(const Value& v, std::string_view, JoystickUI::JoystickBehaviours& out,
              JoystickUI::JoystickBehaviours) const {
        out = static_cast<JoystickUI::JoystickBehaviours>(EnumValue(v));
    }
    void Take(const Value& v, std::string_view, SaveDictionary<MirkUpgradeTypes, int>& out,
              const SaveDictionary<MirkUpgradeTypes, int>&) const {
        // A null dictionary becomes an empty one here, as this field has no null state; the
        // currencies overload below keeps the difference.
        out = Dictionary<MirkUpgradeTypes, int>(v, [&](const Value& e) {
                  return Int32(e);
              }).value_or(SaveDictionary<MirkUpgradeTypes, int>{});
    }
    void Take(const Value& v, std::string_view name, std::optional<SaveDictionary<Currencies, float>>& out,
              const std::optional<SaveDictionary<Currencies, float>>&) const {
        // An amount that is no finite float reads as 0, not as the field's default, and the
        // warning names the field, not the currency.
        out = Dictionary<Currencies, float>(v, [&](const Value& e) { return FiniteOrDefault(Single(e), 0.0f, name); });
    }

    // Being noreturn, it lets callers use a value straight after the check that guards it.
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
        // Checked in 64 bits before any narrowing: 3000000000 is refused as an int, where a bare
        // cast would give -1294967296.
        if (*integer < min || *integer > max) Fail(fmt::format("{} is out of range", *integer));
        return *integer;
    }

    int Int32(const Value& value) const {
        return static_cast<int>(
            Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    bool Boolean(const Value& value) const {
        auto boolean = value.AsBoolean();
        if (!boolean) Fail(fmt::format("expected a Boolean, found {}", Describe(value)));
        return *boolean;
    }

    // Wider than a float on purpose: FiniteOrDefault settles values out of its range.
    double Single(const Value& value) const {
        // Only the two floating-point types pass; a stored integer is an error and isn't
        // converted.
        if (value.Type() != Engine::Nrbf::PrimitiveType::Single && value.Type() != Engine::Nrbf::PrimitiveType::Double)
            Fail(fmt::format("expected a Single, found {}", Describe(value)));
        return *value.AsNumber();
    }

    std::string String(const Value& value) const {
        // A null string reads as empty, so the record can't tell the two apart.
        if (value.IsNull()) return {};
        const Object* object = graph_.Resolve(value);
        if (!object || !object->AsString()) Fail(fmt::format("expected a string, found {}", Describe(value)));
        return object->AsString()->text;
    }

    // The text in what completes the message, as in "expected a dictionary, found an array". The
    // result refers into the graph and is valid only as long as the graph is.
    const ClassObject& Class(const Value& value, const char* what) const {
        const Object* object = graph_.Resolve(value);
        if (!object || !object->AsClass()) Fail(fmt::format("expected {}, found {}", what, Describe(value)));
        return *object->AsClass();
    }

    // For members a record must have; optional ones go through graph_.Member, which gives null
    // when the name is missing.
    const Value& Member(const ClassObject& record, std::string_view name) const {
        const Value* member = graph_.Member(record, name);
        if (!member) Fail(fmt::format("class {} has no member {}", graph_.Info(record).name, name));
        return *member;
    }

    // An enumeration value: a class record with the one member "value__", or a boxed integer.
    std::int32_t EnumValue(const Value& value) const {
        // Both forms end in Int32, so the 32-bit range applies to enumerations too.
        if (value.IsPrimitive()) return Int32(value);
        return Int32(Member(Class(value, "an enumeration value"), "value__"));
    }

    // Three outcomes short of failure: a null value gives nullopt, a dictionary whose
    // KeyValuePairs is missing or null gives an empty result, and otherwise each pair is read in
    // stored order, with readValue converting its value.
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
            // Tested before the assignment below, which would otherwise let a later pair silently
            // replace an earlier one.
            if (result.Contains(key)) Fail(fmt::format("key {} appears twice", EnumName(key)));
            result[key] = readValue(Member(pair, "value"));
        }
        return result;
    }

    const Graph& graph_;
};

}  // namespace

// The reader keeps only a reference to the graph and lives for this one call; the strings and
// dictionaries in the returned record are its own copies.
SaveData ReadSaveGraph(const Graph& graph) { return SaveGraphReader(graph).Read(); }

}  // namespace Game::Core
