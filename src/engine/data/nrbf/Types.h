/*
 * Gives the stream's type tags their numeric values and describes how a member or array element is
 * typed. Writer casts record, binary and primitive types straight to one byte, so the numbers are
 * the format itself and must not be renumbered. MemberType joins a binary type with the extra
 * fields it may need, and its factories leave the fields that do not apply at None, empty or 0.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The values skip from 3 to 5, so a byte of 4 names no enumerator and a plain range check would
// let it through.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// How a member or array element is typed: the binary type plus its additional information.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::int32_t libraryId = 0;                     // Class

    // Compares all four fields, so leftovers in a field that the binary type does not use would
    // make two otherwise equal types differ.
    bool operator==(const MemberType&) const = default;

    static MemberType OfPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType OfString() { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
    static MemberType OfSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
    }
    static MemberType OfClass(std::string name, std::int32_t libraryId) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), libraryId};
    }
};

// Size in the stream of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
int PrimitiveSize(PrimitiveType type);
bool IsValidPrimitive(PrimitiveType type);

std::string_view RecordTypeName(RecordType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);

}  // namespace Engine::Nrbf
