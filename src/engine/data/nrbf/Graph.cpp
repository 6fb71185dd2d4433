/*
 * Answers queries on a parsed stream: typed views of one Value, and lookups of objects, members,
 * libraries and decimal texts in a Graph. A Value is a kind, a type and 64 raw bits, so the
 * numeric and Boolean accessors check kind and type before reading the bits. A lookup that finds
 * nothing gives null, -1 or empty text.
 */
#include "engine/data/nrbf/Graph.h"

#include <bit>
#include <limits>

namespace Engine::Nrbf {

std::optional<std::int64_t> Value::AsInteger() const {
    if (kind_ != Kind::Primitive) return std::nullopt;
    switch (type_) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        // Signed payloads are sign-extended when stored, so the cast restores them: an Int16 of -2
        // is kept as 0xFFFFFFFFFFFFFFFE and reads as -2.
        case PrimitiveType::Int64: return static_cast<std::int64_t>(bits_);
        case PrimitiveType::UInt64:
            if (bits_ > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(bits_);
        default: return std::nullopt;
    }
}

std::optional<double> Value::AsNumber() const {
    if (kind_ != Kind::Primitive) return std::nullopt;
    if (type_ == PrimitiveType::Single) return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
    if (type_ == PrimitiveType::Double) return std::bit_cast<double>(bits_);
    // Converted straight from the bits because AsInteger refuses values above the Int64 range.
    if (type_ == PrimitiveType::UInt64) return static_cast<double>(bits_);
    if (auto integer = AsInteger()) return static_cast<double>(*integer);
    return std::nullopt;
}

std::optional<bool> Value::AsBoolean() const {
    if (kind_ != Kind::Primitive || type_ != PrimitiveType::Boolean) return std::nullopt;
    return bits_ != 0;
}

std::string Value::CharText() const {
    std::string text;
    // Low byte first undoes the parser's packing: bits 0xA9C3 give C3 A9, the UTF-8 of U+00E9.
    for (std::uint64_t bytes = bits_; bytes != 0; bytes >>= 8) text.push_back(static_cast<char>(bytes & 0xff));
    // A NUL character has bits 0, so the loop adds nothing and its single byte is supplied here.
    return text.empty() ? std::string(1, '\0') : text;
}

int ClassInfo::MemberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

const Object* Graph::Find(std::int32_t id) const {
    auto it = objectIndex_.find(id);
    return it == objectIndex_.end() ? nullptr : &objects_[it->second];
}

const Object* Graph::Resolve(const Value& value) const {
    return value.IsReference() ? Find(value.ReferenceId()) : nullptr;
}

const Value* Graph::Member(const ClassObject& object, std::string_view name) const {
    int index = Info(object).MemberIndex(name);
    return index < 0 ? nullptr : &object.members[static_cast<std::size_t>(index)];
}

const std::string* Graph::LibraryName(std::int32_t libraryId) const {
    auto it = libraries_.find(libraryId);
    return it == libraries_.end() ? nullptr : &it->second;
}

std::string_view Graph::DecimalText(const Value& value) const {
    if (!value.IsPrimitive() || value.Type() != PrimitiveType::Decimal || value.Bits() >= decimals_.size()) return {};
    // A view into this graph's storage, so it must not outlive the graph.
    return decimals_[value.Bits()];
}

}  // namespace Engine::Nrbf
