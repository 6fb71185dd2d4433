/*
 * Appends records to one growing byte buffer, nearly everything passing through Byte, with text
 * appended after its length. The class records written so far are remembered, so a repeated layout
 * shrinks to a type byte and two ids. Nothing checks the order of calls: the bytes come out
 * exactly in the order the caller asks for them.
 */
#include "engine/data/nrbf/Writer.h"

#include <algorithm>
#include <bit>

namespace Engine::Nrbf {

void Writer::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixed(name);
}

void Writer::Class(std::int32_t objectId, const ClassInfo& info) {
    // Only an equal ClassInfo is reused. Layout A under id 1, then layout B of the same name under
    // id 2, drops A, so a third object with layout A gets a full record again.
    auto earlier =
        std::find_if(classes_.begin(), classes_.end(), [&](const WrittenClass& c) { return c.info == info; });
    if (earlier != classes_.end()) {
        Record(RecordType::ClassWithId);
        Int32(objectId);
        Int32(earlier->objectId);
        return;
    }
    bool system = info.libraryId == 0;
    Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    LengthPrefixed(info.name);
    Int32(static_cast<std::int32_t>(info.memberNames.size()));
    // Names, then type bytes, then additional info go out as three separate runs. Only the name
    // count is written, so memberTypes must hold as many entries as memberNames.
    for (const auto& name : info.memberNames) LengthPrefixed(name);
    for (const auto& type : info.memberTypes) Byte(static_cast<std::uint8_t>(type.binaryType));
    for (const auto& type : info.memberTypes) AdditionalInfo(type);
    if (!system) Int32(info.libraryId);
    // The platform keeps one layout per class name; a changed layout replaces the old one.
    std::erase_if(classes_, [&](const WrittenClass& c) { return c.info.name == info.name; });
    classes_.push_back({objectId, info});
}

void Writer::String(std::int32_t objectId, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixed(text);
}

void Writer::SingleArray(std::int32_t objectId, std::int32_t length, const MemberType& elementType) {
    Record(RecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(elementType.binaryType));
    AdditionalInfo(elementType);
}

void Writer::Reference(std::int32_t objectId) {
    Record(RecordType::MemberReference);
    Int32(objectId);
}

void Writer::Null() { Record(RecordType::ObjectNull); }
void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

// Lowest byte first, whatever the machine's own order: 258 is written as 02 01 00 00.
void Writer::Int32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void Writer::Boolean(bool value) { Byte(value ? 1 : 0); }
void Writer::Single(float value) { Int32(std::bit_cast<std::int32_t>(value)); }

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
// The do loop still writes one 0 byte for empty text.
void Writer::LengthPrefixed(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t low = length & 0x7f;
        length >>= 7;
        Byte(length ? (low | 0x80) : low);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Types that fall to the default add no bytes.
void Writer::AdditionalInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: LengthPrefixed(type.className); break;
        case BinaryType::Class:
            LengthPrefixed(type.className);
            Int32(type.libraryId);
            break;
        default: break;
    }
}

}  // namespace Engine::Nrbf
