/*
 * Feeds the NRBF reader broken streams and checks that it fails with a byte offset and a reason.
 * StreamBytes spells out each hand-made stream, MalformedCases lists them with the expected error,
 * and the parameterized test runs one case at a time. Two further tests cut sample streams at
 * every length and feed the reader random bytes. The offsets are exact, so a change to the bytes
 * ahead of an error moves the number expected with it; Header alone takes 17 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/data/nrbf/Reader.h"
#include "engine/data/nrbf/StreamBytes.h"

namespace {

using namespace Engine::Nrbf;
using ::Test::StreamBytes;

// Record type bytes as they stand in the stream. They are plain bytes and not RecordType values,
// so they go to U8 without a cast.
constexpr std::uint8_t ClassWithMembersAndTypes = 5, String = 6, Reference = 9, Null = 10, End = 11, NullRun = 14,
                       SingleObjectArray = 16, ClassWithId = 1, SinglePrimitiveArray = 15;

// A class "C" (id 1, library 2) with one member "m" of binary type Object; its value follows at offset 42.
StreamBytes ClassWithObjectMember() {
    StreamBytes s;
    s.Header().U8(12).I32(2).Str("L");
    s.U8(ClassWithMembersAndTypes).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2);
    return s;
}

// One broken stream and its expected failure. The name becomes part of the test name, so it must
// be unique and hold only letters, digits and underscores; the message is matched as a part of the
// reader's text.
struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
    const char* message;
};

std::vector<MalformedCase> MalformedCases() {
    std::vector<MalformedCase> cases;
    cases.push_back({"Empty", {}, 0, "stream ends inside the header"});
    cases.push_back({"NoHeader", StreamBytes().U8(5).I32(1).bytes, 0, "not a binary serialization stream"});
    // The major version is the fourth header field, after the type byte and two 32-bit ids: 1 + 4
    // + 4 = 9.
    cases.push_back({"UnsupportedVersion", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).bytes, 9,
                     "unsupported stream version 2.0"});
    cases.push_back(
        {"UnknownRecord", StreamBytes().Header().U8(0x20).bytes, 17, "unknown or unsupported record type 32"});
    cases.push_back({"NoMessageEnd", StreamBytes().Header().U8(String).I32(1).Str("x").bytes, 24,
                     "stream ends inside a record type"});
    cases.push_back({"NegativeMemberCount", StreamBytes().Header().U8(4).I32(1).Str("C").I32(-1).bytes, 24,
                     "negative member count -1"});
    cases.push_back({"HugeMemberCount", StreamBytes().Header().U8(4).I32(1).Str("C").I32(0x7fffffff).bytes, 24,
                     "member count 2147483647 exceeds"});
    // The length prefix sits at 17 + 1 + 4 = 22 and is one byte long, so the missing text is
    // reported at 23.
    cases.push_back({"StringLongerThanStream", StreamBytes().Header().U8(String).I32(1).U8(0x7f).bytes, 23,
                     "stream ends inside a string"});
    // Five groups of seven set bits spell 2^35 - 1. The error points at the start of the prefix,
    // 22, not behind it.
    cases.push_back({"StringLengthOverflow",
                     StreamBytes().Header().U8(String).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).bytes, 22,
                     "exceeds 2^31-1"});
    // The count is checked against the bytes left: 1000 Int32 values need 4000 bytes and none
    // follow. The offset is that of the record, not of the count.
    cases.push_back({"PrimitiveArrayLongerThanStream",
                     StreamBytes().Header().U8(SinglePrimitiveArray).I32(1).I32(1000).U8(8).bytes, 17,
                     "array of 1000 Int32 values exceeds"});
    cases.push_back({"InvalidPrimitiveType", StreamBytes().Header().U8(SinglePrimitiveArray).I32(1).I32(1).U8(4).bytes,
                     26, "invalid primitive type 4"});
    // 0x10000 * 0x10000 is 2^32, which would wrap to 0 in 32-bit arithmetic and pass as an empty
    // array.
    cases.push_back({"RectangularArrayTooLarge",
                     StreamBytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).U8(End).bytes, 17,
                     "array of 4294967296 elements"});
    cases.push_back(
        {"DanglingReference", ClassWithObjectMember().U8(Reference).I32(7).U8(End).bytes, 42, "reference to object 7"});
    cases.push_back({"DuplicateId", ClassWithObjectMember().U8(String).I32(1).Str("x").U8(End).bytes, 42,
                     "object id 1 defined twice"});
    cases.push_back({"UndefinedMetadata", StreamBytes().Header().U8(ClassWithId).I32(1).I32(9).U8(End).bytes, 22,
                     "class metadata of object 9"});
    // Object 1 exists but is an array still being read, so it has no class metadata to lend. The
    // array record takes 9 bytes and ends at 26; the metadata id follows the type byte and the
    // object id, at 31.
    cases.push_back(
        {"MetadataOfAnArrayBeingRead",
         StreamBytes().Header().U8(SingleObjectArray).I32(1).I32(1).U8(ClassWithId).I32(2).I32(1).U8(End).bytes, 31,
         "class metadata of object 1 not defined"});
    cases.push_back({"NullRunAsMember", ClassWithObjectMember().U8(NullRun).I32(2).U8(End).bytes, 42,
                     "a run of nulls outside an array"});
    cases.push_back({"NullRunOverrunsArray",
                     StreamBytes().Header().U8(SingleObjectArray).I32(1).I32(2).U8(NullRun).I32(3).U8(End).bytes, 26,
                     "run of 3 nulls overruns an array of 2"});
    cases.push_back({"MessageEndAsMember", ClassWithObjectMember().U8(End).bytes, 42,
                     "unexpected MessageEnd record where a value belongs"});
    // The root can only be missed once the whole stream is read, so the offset lies behind the
    // MessageEnd byte at 24.
    cases.push_back({"MissingRoot", StreamBytes().Header(5).U8(String).I32(1).Str("x").U8(End).bytes, 25,
                     "root object 5 is missing"});
    // Null runs are cheap to write; expanding them must stay within the value budget.
    StreamBytes nulls;
    nulls.Header().U8(SingleObjectArray).I32(1).I32(0x7fffffff);
    // The four runs add up to 0x40000000 nulls, fewer than the array's 0x7fffffff, so it is the
    // budget that stops them and not the array bound. The first run, at 26, already fails.
    for (int i = 0; i < 4; ++i) nulls.U8(NullRun).I32(0x10000000);
    cases.push_back({"NullRunsBeyondBudget", nulls.bytes, 26, "more values than a stream of"});
    StreamBytes deep;
    deep.Header();
    // Each array holds the next as its only element and takes 1 + 4 + 4 = 9 bytes. With 64 levels
    // allowed, the 65th record, at 17 + 64 * 9 = 593, is the one refused.
    for (int i = 1; i <= 100; ++i) deep.U8(SingleObjectArray).I32(i).I32(1);
    cases.push_back({"NestingTooDeep", deep.bytes, 17 + 64 * 9, "records nested deeper than 64"});
    return cases;
}

class MalformedStream : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedStream, FailsWithOffsetAndReason) {
    const MalformedCase& c = GetParam();
    ReadResult result = Read(c.bytes);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.offset, c.offset) << result.error.message;
    EXPECT_NE(result.error.message.find(c.message), std::string::npos) << result.error.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedStream, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& param) { return param.param.name; });

TEST(MalformedStream, TruncationAtEveryOffsetFailsCleanly) {
    if (const std::string missing = ::Test::SharedStreamsMissing(); !missing.empty()) GTEST_SKIP() << missing;
    for (const char* name :
         {"net_dict_int_string.bin", "image_editor_document_net4.bin", "net4_gamedata_list_rect_struct_array.bin"}) {
        auto bytes = ::Test::LoadFile(::Test::SharedStreamFolder() / name);
        ASSERT_FALSE(bytes.empty()) << name;
        // The full length is left out, as that one parses. A sample fits here only if its
        // MessageEnd is its last byte; with a tail behind it, some shorter cut would succeed.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            ReadResult result = Read(std::span(bytes).first(length));
            ASSERT_FALSE(result) << name << " cut at " << length;
            // The offset may equal the length, when the reader runs out of bytes, but must not
            // point beyond the cut.
            EXPECT_LE(result.error.offset, length) << name;
        }
    }
}

TEST(MalformedStream, RandomBytesAfterAHeaderNeverCrash) {
    // A fixed seed gives the same 2000 streams on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        StreamBytes s;
        s.Header();
        std::size_t length = random() % 200;
        for (std::size_t i = 0; i < length; ++i)
            s.U8(static_cast<std::uint8_t>(random() % 24));  // mostly valid record types
        ReadResult result = Read(s.bytes);
        // Random bytes may happen to form a valid stream, so either outcome passes; a failure must
        // only give its reason.
        if (!result) {
            EXPECT_FALSE(result.error.message.empty());
        }
    }
}

}  // namespace
