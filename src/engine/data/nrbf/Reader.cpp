/*
 * Decodes a .NET binary serialization stream into a Graph of objects, in one pass from the first
 * byte to the message-end record. Parser::Run() loops over the top-level records; ReadObject() and
 * ReadSlot() call each other for records written inside others. Reading moves pos_ forward through
 * bounds-checked helpers, and objects refer to each other by id, so references are checked only
 * once the whole stream has been read. A malformed stream raises ParseFailure with its offset,
 * which Read() turns into an error result.
 */
#include "engine/data/nrbf/Reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace Engine::Nrbf {
namespace {

// Thrown by Parser::Fail() and caught in Read(). It does not derive from std::exception, so it
// needs a handler of its own there.
struct ParseFailure {
    ReadError error;
};

// Where a value stands; a run of nulls is accepted only as an Element, since a member takes
// exactly one value.
enum class Position { Member, Element };

bool IsOffsetShape(BinaryArrayType shape) {
    return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
           shape == BinaryArrayType::RectangularOffset;
}

}  // namespace

// Reads one stream and then is spent, as Run() moves the graph out. Records can nest and make the
// graph's vectors grow while an outer record is still being read, so its methods hold indices
// across such calls and look the entry up again.
class Parser {
public:
    // The value budget grows with the stream: at 4 values per byte, 1000 bytes could hold 4000
    // values, unless the minimum is higher.
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : bytes_(bytes),
          limits_(limits),
          valueBudget_(std::max(limits.minimumValues, bytes.size() * limits.valuesPerByte)) {
        graph_.objectIndex_.reserve(bytes.size() / 16);
    }

    Graph Run() {
        ReadHeader();
        for (;;) {
            // Taken before the type byte, so an object's offset and the messages about it point at
            // the start of its record.
            std::size_t at = pos_;
            RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (IsObjectRecord(type)) {
                ReadObject(type, at, false);
            } else {
                Fail(at, fmt::format("unexpected {} record between objects", RecordTypeName(type)));
            }
        }
        graph_.endOffset_ = pos_;
        CheckReferences();
        return std::move(graph_);
    }

private:
    struct Slot {
        Value value;
        std::uint32_t nulls = 1;  // null runs stand for several elements
    };

    [[noreturn]] static void Fail(std::size_t offset, std::string message) {
        throw ParseFailure{{offset, std::move(message)}};
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares with what is left instead of adding to pos_, so a huge count cannot overflow. Each
    // advance of pos_ follows such a check, so pos_ stays within the stream and Remaining() cannot
    // wrap.
    void Need(std::size_t count, const char* what) const {
        if (count > Remaining())
            Fail(pos_, fmt::format("stream ends inside {} ({} bytes needed, {} left)", what, count, Remaining()));
    }

    // Assembles the bytes lowest first, whatever the host's byte order: 2C 01 00 00 gives 0x12C,
    // or 300. A size of 0 reads nothing and gives 0, which ReadChar() relies on.
    std::uint64_t ReadFixed(int size, const char* what) {
        Need(static_cast<std::size_t>(size), what);
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
        pos_ += static_cast<std::size_t>(size);
        return value;
    }

    std::uint8_t ReadByte(const char* what) { return static_cast<std::uint8_t>(ReadFixed(1, what)); }
    std::int32_t ReadInt32(const char* what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadFixed(4, what)));
    }

    // A count of items that take at least `minBytesEach` bytes apiece.
    std::int32_t ReadCount(const char* what, std::size_t minBytesEach) {
        std::size_t at = pos_;
        std::int32_t count = ReadInt32(what);
        if (count < 0) Fail(at, fmt::format("negative {} {}", what, count));
        // Refuses a count the stream cannot hold before memory is reserved for it: 100 items of 8
        // bytes need 800 bytes left. Array lengths pass 0, which switches the check off, because
        // one null run can stand for many elements.
        if (static_cast<std::uint64_t>(count) * minBytesEach > Remaining())
            Fail(at, fmt::format("{} {} exceeds the {} bytes left", what, count, Remaining()));
        return count;
    }

    // The length comes first, 7 bits per byte with the lowest group first, and a set top bit means
    // another byte follows: AC 02 gives 44 + (2 << 7) = 300.
    std::string ReadString(const char* what) {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte = ReadByte(what);
            // The fifth byte can add only bits 28 to 30. A larger one would pass 2^31-1 or carry
            // the continuation bit, so this also ends the loop after five bytes.
            if (shift == 28 && byte > 0x07) Fail(at, fmt::format("length of {} exceeds 2^31-1", what));
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) break;
        }
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    RecordType ReadRecordType() {
        std::size_t at = pos_;
        std::uint8_t code = ReadByte("a record type");
        if (code > static_cast<std::uint8_t>(RecordType::ArraySingleString))
            Fail(at, fmt::format("unknown or unsupported record type {}", code));
        return static_cast<RecordType>(code);
    }

    PrimitiveType ReadPrimitiveType() {
        std::size_t at = pos_;
        auto type = static_cast<PrimitiveType>(ReadByte("a primitive type"));
        if (!IsValidPrimitive(type)) Fail(at, fmt::format("invalid primitive type {}", static_cast<int>(type)));
        return type;
    }

    // The records that define an object with an id. Run() and ReadSlot() both pass only these to
    // ReadObject(), whose default case takes whatever is left as a class.
    static bool IsObjectRecord(RecordType type) {
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    void ReadHeader() {
        if (ReadByte("the header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail(0, "not a binary serialization stream (no header record)");
        graph_.rootId_ = ReadInt32("the header");
        ReadInt32("the header");  // header id
        std::int32_t major = ReadInt32("the header");
        std::int32_t minor = ReadInt32("the header");
        // Offset 9 is where the version starts: one type byte and two 4-byte ids precede it.
        if (major != 1 || minor != 0) Fail(9, fmt::format("unsupported stream version {}.{}", major, minor));
    }

    void ReadLibrary() {
        std::int32_t id = ReadInt32("a library record");
        // A repeated library id replaces the earlier name, whereas a repeated object id is an
        // error.
        graph_.libraries_[id] = ReadString("a library name");
    }

    // Charges values against the budget before they are stored. Without it a null run, 5 bytes
    // long at its longest, could ask for about 2 billion elements. Comparing before subtracting
    // keeps the unsigned budget from wrapping.
    void Spend(std::size_t values, std::size_t at) {
        if (values > valueBudget_)
            Fail(at, fmt::format("more values than a stream of {} bytes may hold", bytes_.size()));
        valueBudget_ -= values;
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return Value::Primitive(type, ReadByte("a Boolean") != 0);
            // The cast to a signed type comes before widening, so the sign is kept: FF becomes -1
            // with all 64 bits set, not 255.
            case PrimitiveType::SByte:
                return Value::Primitive(type,
                                        static_cast<std::uint64_t>(static_cast<std::int8_t>(ReadFixed(1, "an SByte"))));
            case PrimitiveType::Int16:
                return Value::Primitive(
                    type, static_cast<std::uint64_t>(static_cast<std::int16_t>(ReadFixed(2, "an Int16"))));
            case PrimitiveType::Int32:
                return Value::Primitive(type,
                                        static_cast<std::uint64_t>(static_cast<std::int64_t>(ReadInt32("an Int32"))));
            case PrimitiveType::Char: return Value::Primitive(type, ReadChar());
            case PrimitiveType::Decimal:
                graph_.decimals_.push_back(ReadString("a Decimal"));
                return Value::Primitive(type, graph_.decimals_.size() - 1);
            default: {
                const char* what = "a primitive value";
                return Value::Primitive(type, ReadFixed(PrimitiveSize(type), what));
            }
        }
    }

    std::uint64_t ReadChar() {
        std::size_t at = pos_;
        std::uint8_t lead = ReadByte("a Char");
        int extra = lead < 0x80             ? 0
                    : (lead & 0xe0) == 0xc0 ? 1
                    : (lead & 0xf0) == 0xe0 ? 2
                    : (lead & 0xf8) == 0xf0 ? 3
                                            : -1;
        if (extra < 0) Fail(at, fmt::format("invalid UTF-8 lead byte {:#04x} in a Char", lead));
        // The lead byte stays lowest and the rest follow in stream order: C3 A9 gives 0xA9C3. For
        // ASCII `extra` is 0 and only the lead byte remains.
        return lead | (ReadFixed(extra, "a Char") << 8);
    }

    Slot ReadSlot(Position position) {
        for (;;) {
            std::size_t at = pos_;
            RecordType type = ReadRecordType();
            switch (type) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return {Value::Null(), 1};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (position != Position::Element) Fail(at, "a run of nulls outside an array");
                    std::int32_t count =
                        type == RecordType::ObjectNullMultiple256 ? ReadByte("a null run") : ReadInt32("a null run");
                    // A run of at least 1 guarantees that each slot fills an element; a negative
                    // count would turn into a huge one in the unsigned cast below.
                    if (count < 1) Fail(at, fmt::format("null run of {}", count));
                    return {Value::Null(), static_cast<std::uint32_t>(count)};
                }
                case RecordType::MemberReference: {
                    std::int32_t id = ReadInt32("a reference");
                    // Recorded with its offset, so that CheckReferences() can point at the
                    // reference itself.
                    references_.push_back({id, at});
                    return {Value::Reference(id), 1};
                }
                case RecordType::MemberPrimitiveTyped: return {ReadPrimitive(ReadPrimitiveType()), 1};
                default:
                    if (!IsObjectRecord(type))
                        Fail(at, fmt::format("unexpected {} record where a value belongs", RecordTypeName(type)));
                    return {Value::Reference(ReadObject(type, at, true)), 1};
            }
        }
    }

    std::int32_t ReadObject(RecordType type, std::size_t at, bool nested) {
        // Nested records recurse, so the limit bounds the call stack. With a maxDepth of 2, a
        // top-level record may contain another, but that one may contain no third.
        if (nested && depth_ >= limits_.maxDepth)
            Fail(at, fmt::format("records nested deeper than {}", limits_.maxDepth));
        ++depth_;
        std::int32_t id = 0;
        switch (type) {
            case RecordType::BinaryObjectString: id = ReadStringObject(at, nested); break;
            case RecordType::BinaryArray: id = ReadBinaryArray(at, nested); break;
            case RecordType::ArraySinglePrimitive: id = ReadArraySinglePrimitive(at, nested); break;
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: id = ReadArraySingle(type, at, nested); break;
            default: id = ReadClass(type, at, nested); break;
        }
        --depth_;
        return id;
    }

    // The object gets its kind of body at once: records nested in it may refer to it by id.
    std::uint32_t NewObject(std::int32_t id, std::size_t at, RecordType type, bool nested,
                            decltype(Object::body) body) {
        if (id == 0) Fail(at, "object id 0");
        auto index = static_cast<std::uint32_t>(graph_.objects_.size());
        // emplace() leaves an existing entry alone and reports it, which is how duplicate ids are
        // found.
        if (!graph_.objectIndex_.emplace(id, index).second) Fail(at, fmt::format("object id {} defined twice", id));
        Object object;
        object.id = id;
        object.offset = at;
        object.record = type;
        object.nested = nested;
        object.body = std::move(body);
        graph_.objects_.push_back(std::move(object));
        return index;
    }

    std::int32_t ReadStringObject(std::size_t at, bool nested) {
        std::int32_t id = ReadInt32("a string record");
        NewObject(id, at, RecordType::BinaryObjectString, nested, StringObject{ReadString("a string")});
        return id;
    }

    // Primitives and primitive arrays are followed by a type code, system classes by a name, and
    // other classes by a name and a library id; the remaining kinds have nothing more to read.
    MemberType ReadAdditionalInfo(BinaryType type) {
        MemberType member;
        member.binaryType = type;
        if (type == BinaryType::Primitive || type == BinaryType::PrimitiveArray) member.primitive = ReadPrimitiveType();
        if (type == BinaryType::SystemClass || type == BinaryType::Class) member.className = ReadString("a class name");
        if (type == BinaryType::Class) member.libraryId = ReadInt32("a class type");
        return member;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = pos_;
        std::uint8_t code = ReadByte("a member type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(at, fmt::format("invalid member type {}", code));
        return static_cast<BinaryType>(code);
    }

    std::int32_t ReadClass(RecordType type, std::size_t at, bool nested) {
        std::int32_t id = ReadInt32("a class record");
        std::uint32_t classIndex = 0;
        if (type == RecordType::ClassWithId) {
            std::size_t metadataAt = pos_;
            std::int32_t metadataId = ReadInt32("a class record");
            // The metadata may belong to an object still being read, such as the outer node of a
            // nested list, because NewObject() registers an object before its members.
            const Object* earlier = graph_.Find(metadataId);
            if (!earlier || !earlier->AsClass())
                Fail(metadataAt, fmt::format("class metadata of object {} not defined", metadataId));
            classIndex = earlier->AsClass()->info;
        } else {
            classIndex = ReadClassMetadata(type);
        }
        std::uint32_t index = NewObject(id, at, type, nested, ClassObject{classIndex, {}});

        std::vector<Value> members;
        std::size_t count = graph_.classes_[classIndex].memberNames.size();
        // A ClassWithId record takes 9 bytes before its values yet repeats a whole class's
        // members, so they are charged before the reserve.
        Spend(count, at);
        members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Look the type up each time: reading a member may add classes and move the metadata.
            const auto& types = graph_.classes_[classIndex].memberTypes;
            // A member typed Primitive is stored as bare bytes; any other one, or any in a class
            // without member types, starts with a record type.
            if (!types.empty() && types[i].binaryType == BinaryType::Primitive)
                members.push_back(ReadPrimitive(types[i].primitive));
            else
                members.push_back(ReadSlot(Position::Member).value);
        }
        // Members were gathered locally and go in by index, because nested objects may have moved
        // objects_ meanwhile.
        std::get<ClassObject>(graph_.objects_[index].body).members = std::move(members);
        return id;
    }

    std::uint32_t ReadClassMetadata(RecordType type) {
        ClassInfo info;
        info.name = ReadString("a class name");
        std::int32_t count = ReadCount("member count", 1);
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) info.memberNames.push_back(ReadString("a member name"));
        bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            std::vector<BinaryType> binaryTypes;
            binaryTypes.reserve(static_cast<std::size_t>(count));
            Need(static_cast<std::size_t>(count), "member types");
            for (std::int32_t i = 0; i < count; ++i) binaryTypes.push_back(ReadBinaryType());
            // The stream lists the type codes of all members first and then their extra data in
            // the same order, so two loops are needed.
            for (BinaryType binaryType : binaryTypes) info.memberTypes.push_back(ReadAdditionalInfo(binaryType));
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
            info.libraryId = ReadInt32("a library id");
        graph_.classes_.push_back(std::move(info));
        return static_cast<std::uint32_t>(graph_.classes_.size() - 1);
    }

    std::int32_t ReadArraySinglePrimitive(std::size_t at, bool nested) {
        std::int32_t id = ReadInt32("an array record");
        std::int32_t length = ReadCount("array length", 0);
        PrimitiveType type = ReadPrimitiveType();
        ArrayObject array;
        array.lengths = {length};
        array.elementType = MemberType::OfPrimitive(type);
        // An empty array holds the id's place until the elements are read; the filled one replaces
        // it below.
        std::uint32_t index = NewObject(id, at, RecordType::ArraySinglePrimitive, nested, ArrayObject{});
        ReadElements(array, at, static_cast<std::uint64_t>(length));
        graph_.objects_[index].body = std::move(array);
        return id;
    }

    std::int32_t ReadArraySingle(RecordType type, std::size_t at, bool nested) {
        std::int32_t id = ReadInt32("an array record");
        std::int32_t length = ReadCount("array length", 0);
        ArrayObject array;
        array.lengths = {length};
        array.elementType.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        std::uint32_t index = NewObject(id, at, type, nested, ArrayObject{});
        ReadElements(array, at, static_cast<std::uint64_t>(length));
        graph_.objects_[index].body = std::move(array);
        return id;
    }

    std::int32_t ReadBinaryArray(std::size_t at, bool nested) {
        std::int32_t id = ReadInt32("an array record");
        std::size_t shapeAt = pos_;
        std::uint8_t shape = ReadByte("an array shape");
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
            Fail(shapeAt, fmt::format("invalid array shape {}", shape));
        ArrayObject array;
        array.shape = static_cast<BinaryArrayType>(shape);
        // Each dimension has a 4-byte length, and offset shapes add a 4-byte lower bound.
        std::int32_t rank = ReadCount("array rank", IsOffsetShape(array.shape) ? 8 : 4);
        if (rank == 0) Fail(shapeAt, "array of rank 0");
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            array.lengths.push_back(ReadCount("array length", 0));
            // Capped at 2^32 after each dimension, so the next product, with a length below 2^31,
            // stays below 2^63. Lengths 3 and 4 give 12; 100000 by 100000 is cut to 2^32, which
            // ReadElements() still refuses.
            total = std::min<std::uint64_t>(total * static_cast<std::uint64_t>(array.lengths.back()),
                                            std::uint64_t{1} << 32);
        }
        if (IsOffsetShape(array.shape))
            for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(ReadInt32("an array lower bound"));
        array.elementType = ReadAdditionalInfo(ReadBinaryType());
        std::uint32_t index = NewObject(id, at, RecordType::BinaryArray, nested, ArrayObject{});
        ReadElements(array, at, total);
        graph_.objects_[index].body = std::move(array);
        return id;
    }

    void ReadElements(ArrayObject& array, std::size_t at, std::uint64_t total) {
        if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(at, fmt::format("array of {} elements", total));
        if (array.elementType.binaryType == BinaryType::Primitive) {
            // Counts at least one byte per value, also for types whose size PrimitiveSize() gives
            // as less.
            int size = std::max(PrimitiveSize(array.elementType.primitive), 1);
            if (total * static_cast<std::uint64_t>(size) > Remaining())
                Fail(at, fmt::format("array of {} {} values exceeds the {} bytes left", total,
                                     PrimitiveTypeName(array.elementType.primitive), Remaining()));
            Spend(total, at);
            array.elements.reserve(total);
            for (std::uint64_t i = 0; i < total; ++i)
                array.elements.push_back(ReadPrimitive(array.elementType.primitive));
            return;
        }
        // The length is still unproven here, so the reserve is held to the bytes left: 2 billion
        // elements with 20 bytes left reserve 20.
        array.elements.reserve(std::min<std::uint64_t>(total, Remaining()));
        while (array.elements.size() < total) {
            std::size_t slotAt = pos_;
            Slot slot = ReadSlot(Position::Element);
            // With 8 of 10 elements filled, a run of 3 fails here, so the loop ends at exactly
            // `total` elements.
            if (slot.nulls > total - array.elements.size())
                Fail(slotAt, fmt::format("run of {} nulls overruns an array of {} elements", slot.nulls, total));
            Spend(slot.nulls, slotAt);
            array.elements.insert(array.elements.end(), slot.nulls, slot.value);
        }
    }

    void CheckReferences() {
        for (const auto& [id, at] : references_)
            if (!graph_.Find(id)) Fail(at, fmt::format("reference to object {}, which the stream never defines", id));
        if (!graph_.Root()) Fail(graph_.endOffset_, fmt::format("root object {} is missing", graph_.rootId_));
    }

    std::span<const std::uint8_t> bytes_;
    ReadLimits limits_;
    std::size_t valueBudget_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Graph graph_;
    std::vector<std::pair<std::int32_t, std::size_t>> references_;
};

std::string ReadError::ToString() const { return fmt::format("offset {}: {}", offset, message); }

ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    ReadResult result;
    try {
        result.graph = Parser(bytes, limits).Run();
    } catch (const ParseFailure& failure) {
        result.error = failure.error;
    } catch (const std::exception& e) {
        // Covers failures such as std::bad_alloc, which have no stream position, hence offset 0.
        result.error = {0, fmt::format("cannot read the stream: {}", e.what())};
    }
    return result;
}

}  // namespace Engine::Nrbf
