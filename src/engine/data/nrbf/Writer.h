#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/data/nrbf/Graph.h"

namespace Engine::Nrbf {

// Object ids as the platform serializer hands them out: one counter, referenced objects get
// the next positive id, value-type objects written inline the negated next id.
class ObjectIds {
public:
    std::int32_t NextReference() { return next_++; }
    std::int32_t NextValueType() { return -next_++; }

private:
    std::int32_t next_ = 1;
};

// Emits records byte for byte as the platform serializer does. The caller decides the order
// of the records and the ids (see ObjectIds); member values follow their class record.
class Writer {
public:
    void Header(std::int32_t rootId);
    void Library(std::int32_t libraryId, std::string_view name);
    // A class record with member names and types (system class when info.libraryId is 0); a class
    // of the same name and layout written before is reused by id, as the platform does.
    void Class(std::int32_t objectId, const ClassInfo& info);
    void String(std::int32_t objectId, std::string_view text);
    // A one-dimensional array with a lower bound of 0 and non-primitive elements.
    void SingleArray(std::int32_t objectId, std::int32_t length, const MemberType& elementType);
    void Reference(std::int32_t objectId);
    void Null();
    void MessageEnd();

    // Member values of primitive members, written without a record.
    void Int32(std::int32_t value);
    void Boolean(bool value);
    void Single(float value);

    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void LengthPrefixed(std::string_view text);
    void AdditionalInfo(const MemberType& type);

    struct WrittenClass {
        std::int32_t objectId;
        ClassInfo info;
    };
    std::vector<std::uint8_t> bytes_;
    std::vector<WrittenClass> classes_;
};

}  // namespace Engine::Nrbf
