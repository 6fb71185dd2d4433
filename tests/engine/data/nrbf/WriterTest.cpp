/*
 * Compares the NRBF writer's output byte for byte with streams spelled out through StreamBytes,
 * then reads one of them back. The caller supplies the object ids and writes the member values
 * itself, in order, after each Class call; the writer decides whether class metadata has to be
 * written again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/nrbf/Reader.h"
#include "engine/data/nrbf/StreamBytes.h"
#include "engine/data/nrbf/Writer.h"

namespace {

using namespace Engine::Nrbf;

// Member names and member types are parallel lists, so a member added to one needs its partner in
// the other.
ClassInfo PointClass(std::int32_t library) {
    return {"Point",
            library,
            {"X", "Y"},
            {MemberType::OfPrimitive(PrimitiveType::Int32), MemberType::OfPrimitive(PrimitiveType::Int32)}};
}

TEST(ObjectIds, ValueTypesTakeTheNegatedNextId) {
    // Both kinds of id draw on one counter: 1, 2, then 3 written as -3, then 4.
    ObjectIds ids;
    EXPECT_EQ(ids.NextReference(), 1);
    EXPECT_EQ(ids.NextReference(), 2);
    EXPECT_EQ(ids.NextValueType(), -3);
    EXPECT_EQ(ids.NextReference(), 4);
}

TEST(Writer, ReusesClassMetadataByIdAndWritesItAgainWhenTheLayoutChanges) {
    Writer writer;
    writer.Header(1);
    writer.Library(2, "Lib");
    writer.SingleArray(1, 3, MemberType::OfClass("Point", 2));
    writer.Class(-3, PointClass(2));
    writer.Int32(1);
    writer.Int32(2);
    // Same name and layout as object -3, so only a short record pointing back to it is written.
    writer.Class(-4, PointClass(2));
    writer.Int32(3);
    writer.Int32(4);
    ClassInfo wider = PointClass(2);
    wider.memberNames.push_back("Z");
    wider.memberTypes.push_back(MemberType::OfPrimitive(PrimitiveType::Int32));
    // The name is unchanged but a third member was added, so the full metadata must be written
    // again.
    writer.Class(-5, wider);
    writer.Int32(5);
    writer.Int32(6);
    writer.Int32(7);
    writer.MessageEnd();

    ::Test::StreamBytes expected;
    expected.Header(1).U8(12).I32(2).Str("Lib");
    expected.U8(7).I32(1).U8(0).I32(1).I32(3).U8(4).Str("Point").I32(
        2);  // BinaryArray, single, rank 1, length 3, Class
    // After the names come one binary type for each member, 0 for primitive, then one primitive
    // type for each, 8 for Int32, then the library id and the two values.
    expected.U8(5).I32(-3).Str("Point").I32(2).Str("X").Str("Y").U8(0).U8(0).U8(8).U8(8).I32(2).I32(1).I32(2);
    expected.U8(1).I32(-4).I32(-3).I32(3).I32(4);  // ClassWithId: metadata of object -3
    expected.U8(5).I32(-5).Str("Point").I32(3).Str("X").Str("Y").Str("Z").U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).I32(2);
    expected.I32(5).I32(6).I32(7).U8(11);
    EXPECT_EQ(std::vector<std::uint8_t>(writer.Bytes().begin(), writer.Bytes().end()), expected.bytes);

    ReadResult read = Read(writer.Bytes());
    ASSERT_TRUE(read) << read.error.ToString();
    const ArrayObject& array = *read.graph->Root()->AsArray();
    const ClassObject& second = *read.graph->Resolve(array.elements[1])->AsClass();
    EXPECT_EQ(read.graph->Info(second).name, "Point");
    EXPECT_EQ(read.graph->Member(second, "Y")->AsInteger(), 4);
    EXPECT_EQ(read.graph->Member(*read.graph->Resolve(array.elements[2])->AsClass(), "Z")->AsInteger(), 7);
}

TEST(Writer, LengthPrefixesUseSevenBitGroups) {
    // Lengths on both sides of a group boundary: 127 fits one byte, 128 becomes 80 01, and 16384 =
    // 2^14 needs three, 80 80 01.
    for (std::size_t length : {0u, 127u, 128u, 16384u}) {
        std::string text(length, 'a');
        Writer writer;
        writer.String(1, text);
        ::Test::StreamBytes expected;
        expected.U8(6).I32(1).Str(text);
        EXPECT_EQ(std::vector<std::uint8_t>(writer.Bytes().begin(), writer.Bytes().end()), expected.bytes) << length;
    }
}

}  // namespace
