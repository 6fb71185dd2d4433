/*
 * Writes a save record as a binary object stream: header, library, the record's class with its
 * field values, then the dictionaries it refers to. ReflectSave drives both the list of member
 * names and types and the values, so the two stay in the same order. Strings and enum values are
 * written in place, while a dictionary leaves only a reference there and queues its body in
 * pending_. Write empties that queue before it closes the stream. The queued steps share the id
 * counter, so the order in which ids are taken is part of the output.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>

#include "engine/data/nrbf/Writer.h"
#include "game/save/SaveBinaryFormat.h"

namespace Game::Core {
namespace {

using Engine::Nrbf::ClassInfo;
using Engine::Nrbf::MemberType;
using Engine::Nrbf::PrimitiveType;

// These are the type names as they stand in the stream, which differ from the C++ ones: the first
// has no namespace here although the enum is Game::MirkUpgradeTypes.
constexpr std::string_view UpgradeTypeName = "MirkUpgradeTypes";
constexpr std::string_view CurrencyTypeName = "Game.Core.Currencies";
constexpr std::string_view JoystickTypeName = "Game.JoystickUI.JoystickBehaviours";

std::string Qualified(std::string_view type, std::string_view library) {
    return fmt::format("[{}, {}]", type, library);
}

// Names of the generic collection types for one key (of the game's library) and value (a system type).
struct DictionaryTypes {
    std::string key;
    std::string dictionary;
    std::string comparer;
    std::string pair;

    // Builds the names by nesting each qualified argument in its own brackets. With L and S for
    // the two library names, the upgrade levels get the arguments "[[MirkUpgradeTypes,
    // L],[System.Int32, S]]", which follow both "Dictionary`2" and "KeyValuePair`2". The comparer
    // depends on the key alone and takes one argument.
    DictionaryTypes(std::string_view keyType, std::string_view value) : key(keyType) {
        std::string arguments =
            fmt::format("[{},{}]", Qualified(key, SaveLibraryName), Qualified(value, SystemLibraryName));
        dictionary = "System.Collections.Generic.Dictionary`2" + arguments;
        comparer =
            fmt::format("System.Collections.Generic.EnumEqualityComparer`1[{}]", Qualified(key, SaveLibraryName));
        pair = "System.Collections.Generic.KeyValuePair`2" + arguments;
    }
};

// Bucket count of a dictionary that had `count` entries added one by one.
std::int32_t HashSize(std::size_t count) {
    static constexpr std::array<std::int32_t, 34> primes{
        3,   7,   11,  17,  23,  29,  37,   47,   59,   71,   89,   107,  131,  163,  197,  239,  293,
        353, 431, 521, 631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013};
    if (count == 0) return 0;
    // Replays the growth: while the entries do not fit, the size becomes the first listed prime of
    // at least twice the old size. Five entries go 3 -> 7, since 7 is the first prime >= 6; eight
    // go 3 -> 7 -> 17. Past the table the size is doubled plus one, so 4049 becomes 8099.
    std::size_t size = 3;
    while (count > size) {
        auto next = std::find_if(primes.begin(), primes.end(),
                                 [&](std::int32_t p) { return static_cast<std::size_t>(p) >= 2 * size; });
        size = next == primes.end() ? 2 * size + 1 : static_cast<std::size_t>(*next);
    }
    return static_cast<std::int32_t>(size);
}

class SaveStreamWriter {
public:
    // The queued steps hold references into `data`, which is sound because the queue is drained
    // before this returns.
    std::vector<std::uint8_t> Write(const SaveData& data) {
        std::int32_t root = ids_.NextReference();
        out_.Header(root);
        // Must be set before SaveDataClass runs, since the class record and the joystick member's
        // type both carry this id.
        library_ = ids_.NextReference();
        out_.Library(library_, SaveLibraryName);
        out_.Class(root, SaveDataClass(data));
        ReflectSave(data, [this](std::string_view, const auto& field, const auto&) { Put(field); });
        // Referenced objects follow, in the order of their first reference.
        while (!pending_.empty()) {
            // Taken out of the queue before it runs, because a step may append more. With both
            // dictionaries present the order is upgrades, currencies, then the upgrades' comparer
            // and pairs, then the currencies' comparer and pairs.
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
        out_.MessageEnd();
        return out_.Take();
    }

private:
    ClassInfo SaveDataClass(const SaveData& data) const {
        ClassInfo info{"SaveData", library_, {}, {}};
        ReflectSave(data, [&](std::string_view name, const auto& field, const auto&) {
            info.memberNames.emplace_back(name);
            info.memberTypes.push_back(TypeOf(field));
        });
        return info;
    }

    // The member type and the value of each kind of field.
    static MemberType TypeOf(int) { return MemberType::OfPrimitive(PrimitiveType::Int32); }
    static MemberType TypeOf(bool) { return MemberType::OfPrimitive(PrimitiveType::Boolean); }
    static MemberType TypeOf(float) { return MemberType::OfPrimitive(PrimitiveType::Single); }
    static MemberType TypeOf(const std::string&) { return MemberType::OfString(); }
    MemberType TypeOf(JoystickUI::JoystickBehaviours) const {
        return MemberType::OfClass(std::string(JoystickTypeName), library_);
    }
    MemberType TypeOf(const SaveDictionary<MirkUpgradeTypes, int>&) const {
        return MemberType::OfSystemClass(upgrades_.dictionary);
    }
    MemberType TypeOf(const std::optional<SaveDictionary<Currencies, float>>&) const {
        return MemberType::OfSystemClass(currencies_.dictionary);
    }

    void Put(int value) { out_.Int32(value); }
    void Put(bool value) { out_.Boolean(value); }
    void Put(float value) { out_.Single(value); }
    void Put(const std::string& value) { out_.String(ids_.NextReference(), value); }
    void Put(JoystickUI::JoystickBehaviours value) { Enum(JoystickTypeName, static_cast<std::int32_t>(value)); }
    void Put(const SaveDictionary<MirkUpgradeTypes, int>& value) {
        Dictionary(upgrades_, value, PrimitiveType::Int32, [this](int v) { out_.Int32(v); });
    }
    // An absent wallet is written as null, while a present but empty one is still written as a
    // dictionary object, so a reader can tell them apart.
    void Put(const std::optional<SaveDictionary<Currencies, float>>& value) {
        if (value)
            Dictionary(currencies_, *value, PrimitiveType::Single, [this](float v) { out_.Single(v); });
        else
            out_.Null();
    }

    // Enumeration values are value-type objects written inline.
    void Enum(std::string_view type, std::int32_t value) {
        // The id comes from NextValueType rather than NextReference, so inline values do not use
        // up the ids that references point to.
        out_.Class(ids_.NextValueType(),
                   {std::string(type), library_, {"value__"}, {MemberType::OfPrimitive(PrimitiveType::Int32)}});
        out_.Int32(value);
    }

    // Writes a reference now and queues the object under the same id. `types` and `dictionary` are
    // captured by reference and outlive the queue, as members of this writer and parts of the
    // record; the small values are copied.
    template <class Key, class Value, class WriteValue>
    void Dictionary(const DictionaryTypes& types, const SaveDictionary<Key, Value>& dictionary, PrimitiveType valueType,
                    WriteValue writeValue) {
        std::int32_t id = ids_.NextReference();
        out_.Reference(id);
        pending_.push_back([this, &types, &dictionary, valueType, writeValue, id] {
            // A dictionary that never stored an entry has no bucket storage and no pair array.
            bool stored = !dictionary.empty();
            ClassInfo info{types.dictionary,
                           0,
                           {"Version", "Comparer", "HashSize"},
                           {MemberType::OfPrimitive(PrimitiveType::Int32), MemberType::OfSystemClass(types.comparer),
                            MemberType::OfPrimitive(PrimitiveType::Int32)}};
            // The member list has to match what is written below: three values for an empty
            // dictionary, four for one with entries.
            if (stored) {
                info.memberNames.push_back("KeyValuePairs");
                info.memberTypes.push_back(MemberType::OfSystemClass(types.pair + "[]"));
            }
            out_.Class(id, info);
            out_.Int32(static_cast<std::int32_t>(dictionary.size()));  // version: one change per entry added
            std::int32_t comparer = ids_.NextReference();
            out_.Reference(comparer);
            pending_.push_back([this, &types, comparer] { out_.Class(comparer, {types.comparer, 0, {}, {}}); });
            out_.Int32(HashSize(dictionary.size()));
            if (!stored) return;
            std::int32_t pairs = ids_.NextReference();
            out_.Reference(pairs);
            // Queued after the comparer, so the pair array follows it in the stream. Each pair is
            // an inline value whose parts come in the order of the names, first the enum key, then
            // the number from writeValue.
            pending_.push_back([this, &types, &dictionary, valueType, writeValue, pairs] {
                out_.SingleArray(pairs, static_cast<std::int32_t>(dictionary.size()),
                                 MemberType::OfSystemClass(types.pair));
                ClassInfo pair{types.pair,
                               0,
                               {"key", "value"},
                               {MemberType::OfClass(types.key, library_), MemberType::OfPrimitive(valueType)}};
                for (const auto& [key, value] : dictionary) {
                    out_.Class(ids_.NextValueType(), pair);
                    Enum(types.key, static_cast<std::int32_t>(key));
                    writeValue(value);
                }
            });
        });
    }

    Engine::Nrbf::Writer out_;
    Engine::Nrbf::ObjectIds ids_;
    std::int32_t library_ = 0;
    std::deque<std::function<void()>> pending_;
    const DictionaryTypes upgrades_{UpgradeTypeName, "System.Int32"};
    const DictionaryTypes currencies_{CurrencyTypeName, "System.Single"};
};

}  // namespace

// A new writer for each stream, so that ids, library and queue start fresh.
std::vector<std::uint8_t> WriteSaveStream(const SaveData& data) { return SaveStreamWriter().Write(data); }

}  // namespace Game::Core
