#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/data/nrbf/Types.h"

namespace Engine::Nrbf {

// A member or element value: null, an inline primitive, or a reference to an object by id
// (strings, arrays and classes are objects, also when the stream writes them inline).
class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    static Value Null() { return {}; }
    static Value Primitive(PrimitiveType type, std::uint64_t bits) { return {Kind::Primitive, type, bits}; }
    static Value Reference(std::int32_t id) {
        return {Kind::Reference, PrimitiveType::None, static_cast<std::uint32_t>(id)};
    }

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsReference() const { return kind_ == Kind::Reference; }
    PrimitiveType Type() const { return type_; }
    std::int32_t ReferenceId() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_)); }
    // Raw payload: integers widened (signed ones sign-extended), Single and Double as their bit
    // patterns, Char as its UTF-8 bytes, Decimal as an index into the graph's decimal texts.
    std::uint64_t Bits() const { return bits_; }

    // Integer types only; nullopt for other types or a UInt64 beyond the Int64 range.
    std::optional<std::int64_t> AsInteger() const;
    // Single, Double and the integer types.
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBoolean() const;
    std::string CharText() const;

private:
    Value() = default;
    Value(Kind kind, PrimitiveType type, std::uint64_t bits) : kind_(kind), type_(type), bits_(bits) {}
    Kind kind_ = Kind::Null;
    PrimitiveType type_ = PrimitiveType::None;
    std::uint64_t bits_ = 0;
};

struct ClassInfo {
    std::string name;
    std::int32_t libraryId = 0;  // 0: a system class, no library record
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no member types

    // Index of the member, or -1.
    int MemberIndex(std::string_view member) const;
    bool operator==(const ClassInfo&) const = default;
};

struct ClassObject {
    std::uint32_t info = 0;  // index into the graph's classes
    std::vector<Value> members;
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // empty unless an offset shape
    MemberType elementType;
    std::vector<Value> elements;  // row-major
};

struct StringObject {
    std::string text;
};

struct Object {
    std::int32_t id = 0;
    std::size_t offset = 0;  // of its record in the stream
    RecordType record = RecordType::ObjectNull;
    bool nested = false;  // written inline inside another record
    std::variant<ClassObject, ArrayObject, StringObject> body;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
};

// The objects of one stream, in stream order, with every reference known to resolve.
class Graph {
public:
    std::int32_t RootId() const { return rootId_; }
    const Object* Root() const { return Find(rootId_); }
    const Object* Find(std::int32_t id) const;
    // The object a reference value points to; null for null and primitive values.
    const Object* Resolve(const Value& value) const;

    std::span<const Object> Objects() const { return objects_; }
    const ClassInfo& Info(const ClassObject& object) const { return classes_[object.info]; }
    // The member's value, or null when the class has no such member.
    const Value* Member(const ClassObject& object, std::string_view name) const;
    const std::string* LibraryName(std::int32_t libraryId) const;
    const std::unordered_map<std::int32_t, std::string>& Libraries() const { return libraries_; }
    std::string_view DecimalText(const Value& value) const;
    // Offset just past the message-end record; later bytes are not part of the stream.
    std::size_t EndOffset() const { return endOffset_; }

private:
    friend class Parser;
    std::int32_t rootId_ = 0;
    std::size_t endOffset_ = 0;
    std::vector<Object> objects_;
    std::unordered_map<std::int32_t, std::uint32_t> objectIndex_;
    std::vector<ClassInfo> classes_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<std::string> decimals_;
};

}  // namespace Engine::Nrbf
